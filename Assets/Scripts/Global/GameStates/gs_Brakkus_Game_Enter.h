#pragma once
// Starts a game of game B and goes into play; this change clears the timers.
#include "Global/GameStates/gs_Game_Enter.h"

class gs_Brakkus_Game_Enter : public gs_Game_Enter {
protected:
    void StartGame() override;
    EGameStates InState() const override { return EGameStates::_BRAKKUS_GAME_IN; }
    bool ClearsTimers() const override { return true; }
};
