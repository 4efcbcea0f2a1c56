#include "Global/GameStates/gs_Brakkus_Game_In.h"

#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameInstance.h"
#include "Global/GameMode.h"

void gs_Brakkus_Game_In::ExitGame() {
    if (m_bExited) return;
    m_bExited = true;
    GameMode::CancelPauseRequest();
    // Game B clears timers and listeners before ending the game.
    TimerManager::ClearAll();
    Messenger::ClearAll();
    if (GameInstance* gi = Game()) gi->EndGame();
    ChangeState(EGameStates::_BRAKKUS_GAME_EXIT, "", true);
}
