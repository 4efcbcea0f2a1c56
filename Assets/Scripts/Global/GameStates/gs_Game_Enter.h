#pragma once
// Starts a game of game A (a new player, fresh defaults) and goes into play, keeping the
// timers the start armed. gs_Brakkus_Game_Enter is the same for game B.
#include "Global/GameStates/GameState.h"

class gs_Game_Enter : public GameState {
public:
    void OnStart() override;
    void OnFrame() override;

protected:
    std::string_view StateName() const override { return "Game_Enter"; }
    virtual void StartGame();
    virtual EGameStates InState() const { return EGameStates::_GAME_IN; }
    virtual bool ClearsTimers() const { return false; }
};
