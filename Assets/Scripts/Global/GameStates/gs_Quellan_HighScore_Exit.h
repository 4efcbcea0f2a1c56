#pragma once
// Hides game A's high-score screen and returns to its main menu.
#include "Global/GameStates/gs_Brakkus_HighScore_Exit.h"

class gs_Quellan_HighScore_Exit : public gs_Brakkus_HighScore_Exit {
protected:
    std::string_view StateName() const override { return "Quellan_HighScore_Exit"; }
    HighScore_Braklan* Screen() const override;
    EGameStates MenuState() const override { return EGameStates::_MAINMENU_ENTER; }
};
