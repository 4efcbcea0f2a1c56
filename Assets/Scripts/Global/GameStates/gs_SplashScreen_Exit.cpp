#include "Global/GameStates/gs_SplashScreen_Exit.h"

#include "Global/Core/GameGlobals.h"

void gs_SplashScreen_Exit::OnStart() { GameGlobals::SetGameEvent(Types::s_iGE_BrakkusUnlocked); }

void gs_SplashScreen_Exit::OnFrame() {
    if (CanChangeState()) ChangeState(EGameStates::_GAME_SELECT_ENTER, "MainMenu", true);
}
