#pragma once
// Hides the game-select screen and goes to the chosen game's main menu.
#include "Global/GameStates/GameState.h"

class gs_GameSelect_Exit : public GameState {
public:
    void OnStart() override;
    void OnFrame() override;

protected:
    std::string_view StateName() const override { return "GameSelect_Exit"; }
};
