#include "Global/GameStates/gs_SplashScreen_In.h"

#include "Global/Core/TimerManager.h"

void gs_SplashScreen_In::OnStart() { TimerManager::AddTimer(s_fSplashSeconds, this, &gs_SplashScreen_In::OnSplashScreenDone); }

void gs_SplashScreen_In::OnSplashScreenDone() {
    if (CanChangeState()) ChangeState(EGameStates::_SPLASHSCREEN_EXIT, "", true);
}
