#pragma once
// End of the splash: game B is unlocked and the menu scene with the game-select screen loads.
#include "Global/GameStates/GameState.h"

class gs_SplashScreen_Exit : public GameState {
public:
    void OnStart() override;
    void OnFrame() override;

protected:
    std::string_view StateName() const override { return "SplashScreen_Exit"; }
};
