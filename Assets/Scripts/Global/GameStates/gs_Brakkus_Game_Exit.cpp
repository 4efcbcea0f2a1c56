#include "Global/GameStates/gs_Brakkus_Game_Exit.h"

#include "Engine/Input/InputSystem.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameAudioManager.h"
#include "Global/GameInstance.h"

float gs_Brakkus_Game_Exit::Clock() const { return TimerManager::fGameTime(); }

void gs_Brakkus_Game_Exit::LeaveGameOver() {
    if (auto* input = eng::InputSystem::Current()) input->SetVirtualSticksEnabled(false);
    GameInstance* gi = Game();
    if (gi) gi->ResetGameCamera();
    if (GameAudioManager* audio = Audio()) audio->FadeMusicOutInstant();
    TimerManager::UnPauseGame();
    ChangeState(EGameStates::_BRAKKUS_HIGHSCORE_ENTER, Types::s_sSCENE_MainMenu, true);
}
