#pragma once
// The splash screen runs for 16 s of game time. After its first second any key, pad button,
// click or tap skips it; a press in that first second (or one still held from before) does
// not.
#include "Global/GameStates/GameState.h"

class gs_SplashScreen_In : public GameState {
public:
    static constexpr float s_fSplashSeconds = 16.0f;
    static constexpr float s_fSkippableAfterSeconds = 1.0f;

    void OnStart() override;
    void OnFrame() override;
    void OnSplashScreenDone();

private:
    float m_fShownAt = 0.0f;
};
