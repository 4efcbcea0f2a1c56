#include "Global/GameStates/gs_Game_In.h"

#include "Engine/Input/InputSystem.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameInstance.h"
#include "Global/GameMode.h"

void gs_Game_In::OnStart() {
    Messenger::AddListener(Types::s_sGF_BeginExitGame, this, &gs_Game_In::OnBeginExitFromPauseScreen);
    GameMode::TransitionToDefaultRoom();
    AfterEnteringSpawnRoom();
}

void gs_Game_In::AfterEnteringSpawnRoom() { Messenger::Invoke(Types::s_sHUD_ResetHud); }

void gs_Game_In::OnFrame() {
    // A focus loss or pulled-out pad while pausing was not allowed pauses now, if it may.
    GameMode::PauseIfRequested();
    GameInstance* gi = Game();
    if (!m_bLastLifeSeen && gi && gi->PlayerHasNoLivesLeft()) {
        m_bLastLifeSeen = true;
        OnBeginExitGame();
    }
    if (doEnableTapToDismissGameOver) WatchForTap();
}

void gs_Game_In::WatchForTap() {
    const eng::InputSystem* input = eng::InputSystem::Current();
    if (!input) return;
    // The first finger on the screen (the mouse is not a touch).
    const eng::TouchPoint* first = nullptr;
    for (const eng::TouchPoint& t : input->Touches())
        if (!t.IsMouse()) {
            first = &t;
            break;
        }
    if (!first) return;
    if (first->wentDown) didBeginningTouchOccur = true;
    if (didBeginningTouchOccur && first->wentUp) {
        doEnableTapToDismissGameOver = false;
        TimerManager::ClearTimerHandler(timerID, this, &gs_Game_In::ExitGame);
        ExitGame();
    }
}

void gs_Game_In::OnLateFrame() { GameMode::DoLateUpdatePlayerDeathCheck(); }

void gs_Game_In::OnBeginExitGame() {
    timerID = TimerManager::AddTimer(s_fEndGameDelay, this, &gs_Game_In::ExitGame);
    doEnableTapToDismissGameOver = true;
    didBeginningTouchOccur = false;
}

void gs_Game_In::ExitGame() {
    if (m_bExited) return;
    m_bExited = true;
    GameMode::CancelPauseRequest();
    if (GameInstance* gi = Game()) gi->EndGame();
    TimerManager::ClearAll();
    Messenger::ClearAll();
    ChangeState(EGameStates::_GAME_EXIT, "", true);
}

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
