#include "Global/GameStates/gs_SplashScreen_Enter.h"

void gs_SplashScreen_Enter::OnFrame() {
    if (CanChangeState()) ChangeState(EGameStates::_SPLASHSCREEN_IN, "SplashScreen", true);
}
