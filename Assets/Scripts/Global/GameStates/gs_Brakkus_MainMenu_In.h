#pragma once
// Game B's main menu at rest.
#include "Global/GameStates/gs_MainMenu_In.h"

class gs_Brakkus_MainMenu_In : public gs_MainMenu_In {
protected:
    std::string_view StateName() const override { return "MainMenu_In"; }
    MainMenu* Menu() const override;
    HighScore_Braklan* HighScoreScreen() const override;
    std::string_view ShowTableEvent() const override;
    EGameStates ExitState() const override { return EGameStates::_BRAKKUS_MAINMENU_EXIT; }
    void OnLeavingToGameSelect() override {}
};
