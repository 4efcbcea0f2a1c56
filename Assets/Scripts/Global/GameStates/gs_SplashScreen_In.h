#pragma once
// The splash screen runs for 16 s of game time; it cannot be skipped.
#include "Global/GameStates/GameState.h"

class gs_SplashScreen_In : public GameState {
public:
    static constexpr float s_fSplashSeconds = 16.0f;

    void OnStart() override;
    void OnSplashScreenDone();

protected:
    std::string_view StateName() const override { return "SplashScreen_In"; }
};
