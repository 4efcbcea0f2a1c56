#include "Global/GameStates/gs_SplashScreen_In.h"

#include "Engine/Input/InputSystem.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameAudioManager.h"

namespace {
bool PlayerPressedSomething() {
    eng::InputSystem* input = eng::InputSystem::Current();
    if (!input) return false;
    if (input->UiAnyButton().WasPressedThisFrame()) return true;
    for (const eng::TouchPoint& t : input->Touches())
        if (t.wentDown) return true;  // a click or a tap
    return false;
}
}  // namespace

void gs_SplashScreen_In::OnStart() {
    m_fShownAt = TimerManager::fGameTime();
    if (GameAudioManager* audio = Audio()) audio->PlayFrontEndMusic();
    TimerManager::AddTimer(s_fSplashSeconds, this, &gs_SplashScreen_In::OnSplashScreenDone);
}

void gs_SplashScreen_In::OnFrame() {
    if (TimerManager::fGameTime() - m_fShownAt < s_fSkippableAfterSeconds) return;
    if (PlayerPressedSomething()) OnSplashScreenDone();
}

void gs_SplashScreen_In::OnSplashScreenDone() {
    if (CanChangeState()) ChangeState(EGameStates::_SPLASHSCREEN_EXIT, "", true);
}
