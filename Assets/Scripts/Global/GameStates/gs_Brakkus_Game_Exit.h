#pragma once
// Game B's game-over screen, on the game clock.
#include "Global/GameStates/gs_Game_Exit.h"

class gs_Brakkus_Game_Exit : public gs_Game_Exit {
protected:
    std::string_view StateName() const override { return "Brakkus_Game_Exit"; }
    float Clock() const override;
    void LeaveGameOver() override;
};
