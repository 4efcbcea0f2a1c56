#pragma once
// Game B's menu fades out, then its arena loads.
#include "Global/GameStates/gs_MainMenu_Exit.h"

class gs_Brakkus_MainMenu_Exit : public gs_MainMenu_Exit {
protected:
    std::string_view StateName() const override { return "Brakkus_MainMenu_Exit"; }
    EGameStates GameEnterState() const override { return EGameStates::_BRAKKUS_GAME_ENTER; }
    std::string_view LevelScene() const override;
    bool HidesPointer() const override { return false; }
};
