#pragma once
// Game A's main-menu buttons: the shared menu buttons and settings, plus credits.
#include "Global/Util/UI/MainMenuButtonResponders.h"

class UI_MainMenu_Quellan_ButtonResponders : public MainMenuButtonResponders {
public:
    bool inSettingsMode = false;

    void OnExitGamePressed() { ExitToGameSelect(); }
    void OnCreditsButtonPressed();
    void OnCreditsBackButtonPressed();

    static void Describe(eng::Fields<UI_MainMenu_Quellan_ButtonResponders>& f);

protected:
    std::string_view HighScoreTableEvent() const override;
    bool& SettingsOpen() override { return inSettingsMode; }
};
