#pragma once
// Game B's main-menu buttons: the shared menu buttons and settings (no credits).
#include "Global/Util/UI/MainMenuButtonResponders.h"

class UI_MainMenu_Brakkus_ButtonResponders : public MainMenuButtonResponders {
public:
    bool isDisplayingSettings = false;

    void OnButtonExitGamePressed() { ExitToGameSelect(); }

    static void Describe(eng::Fields<UI_MainMenu_Brakkus_ButtonResponders>& f);

protected:
    std::string_view HighScoreTableEvent() const override;
    bool& SettingsOpen() override { return isDisplayingSettings; }
};
