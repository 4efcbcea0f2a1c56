#pragma once
// Game B in play.
#include "Global/GameStates/gs_Game_In.h"

class gs_Brakkus_Game_In : public gs_Game_In {
public:
    void ExitGame() override;

protected:
    std::string_view StateName() const override { return "Brakkus Game_In"; }
    void AfterEnteringSpawnRoom() override {}
};
