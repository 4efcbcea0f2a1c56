#pragma once
// Hides game B's high-score screen and returns to its main menu.
// gs_Quellan_HighScore_Exit is the same for game A.
#include "Global/GameStates/GameState.h"

class HighScore_Braklan;

class gs_Brakkus_HighScore_Exit : public GameState {
public:
    void OnStart() override;
    void OnFrame() override;

protected:
    std::string_view StateName() const override { return "Brakkus_HighScore_Exit"; }
    virtual HighScore_Braklan* Screen() const;
    virtual EGameStates MenuState() const { return EGameStates::_BRAKKUS_MAINMENU_ENTER; }
};
