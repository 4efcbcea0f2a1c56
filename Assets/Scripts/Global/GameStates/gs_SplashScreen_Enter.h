#pragma once
// Start of the flow: loads the splash scene at once.
#include "Global/GameStates/GameState.h"

class gs_SplashScreen_Enter : public GameState {
public:
    void OnFrame() override;

protected:
    std::string_view StateName() const override { return "SplashScreen_Enter"; }
};
