#pragma once
// Game B's main menu fades in; no pointer change.
#include "Global/GameStates/gs_MainMenu_Enter.h"

class gs_Brakkus_MainMenu_Enter : public gs_MainMenu_Enter {
protected:
    std::string_view StateName() const override { return "rakkus_MainMenu_Enter"; }
    MainMenu* Menu() const override;
    EGameStates InState() const override { return EGameStates::_BRAKKUS_MAINMENU_IN; }
    bool ShowsPointer() const override { return false; }
};
