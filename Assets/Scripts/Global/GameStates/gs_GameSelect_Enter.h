#pragma once
// Shows the game-select screen, then waits for a choice in the in-state.
#include "Global/GameStates/GameState.h"

class gs_GameSelect_Enter : public GameState {
public:
    void OnStart() override;
    void OnFrame() override;

protected:
    std::string_view StateName() const override { return "GameSelect_Enter"; }
};
