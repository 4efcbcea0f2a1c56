#include "Global/GameStates/gs_DevModeEnterLevel.h"

#include "Global/GameInstance.h"
#include "Global/GameStates/GameStateManager.h"

bool gs_DevModeEnterLevel::IsBrakkus() const { return Machine() && Machine()->m_bBrakkusGameMode; }

void gs_DevModeEnterLevel::OnStart() {
    GameInstance* gi = Game();
    if (!gi) return;
    if (IsBrakkus()) gi->StartGameBrakkus();
    else gi->StartGameQuellan();
}

void gs_DevModeEnterLevel::OnFrame() {
    if (CanChangeState()) ChangeState(IsBrakkus() ? EGameStates::_BRAKKUS_GAME_IN : EGameStates::_GAME_IN, "", false);
}
