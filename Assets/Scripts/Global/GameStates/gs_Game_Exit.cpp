#include "Global/GameStates/gs_Game_Exit.h"

#include "Engine/Input/InputSystem.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameAudioManager.h"
#include "Global/GameInstance.h"
#include "UI/GameOverScreen.h"

void gs_Game_Exit::OnCreate() {
    GameState::OnCreate();
    m_PlayerActionsBindings = std::make_unique<PlayerActions>();
    m_PlayerActionsBindings->UI_Back->ClearUntilRelease();
    m_PlayerActionsBindings->UI_Confirm->ClearUntilRelease();
    m_PlayerActionsBindings->UI_Pause->ClearUntilRelease();
}

float gs_Game_Exit::Clock() const { return TimerManager::fUIGameTime(); }

void gs_Game_Exit::OnStart() {
    GameInstance* gi = Game();
    if (GameOverScreen* over = gi ? gi->GetGameOverScreen() : nullptr) over->OnShowInstant(gi->m_bIsQuellan());
    m_fEventTime = Clock() + Types::s_fDUR_GameOverScreen;
    if (GameAudioManager* audio = Audio()) audio->PlayJingle(EGameJingle::_GAME_OVER);
}

void gs_Game_Exit::OnFrame() {
    const PlayerActions& a = *m_PlayerActionsBindings;
    const bool bPressed =
        a.UI_Back->WasPressedThisFrame() || a.UI_Confirm->WasPressedThisFrame() || a.UI_Pause->WasPressedThisFrame();
    if ((Clock() > m_fEventTime || bPressed) && CanChangeState()) LeaveGameOver();
}

void gs_Game_Exit::LeaveGameOver() {
    if (auto* input = eng::InputSystem::Current()) input->SetVirtualSticksEnabled(false);
    TimerManager::UnPauseGame();
    if (GameAudioManager* audio = Audio()) audio->FadeMusicOutInstant();
    ChangeState(EGameStates::_QUELLAN_HIGHSCORE_ENTER, Types::s_sSCENE_MainMenu, true);
}

float gs_Brakkus_Game_Exit::Clock() const { return TimerManager::fGameTime(); }

void gs_Brakkus_Game_Exit::LeaveGameOver() {
    if (auto* input = eng::InputSystem::Current()) input->SetVirtualSticksEnabled(false);
    GameInstance* gi = Game();
    if (gi) gi->ResetGameCamera();
    if (GameAudioManager* audio = Audio()) audio->FadeMusicOutInstant();
    TimerManager::UnPauseGame();
    ChangeState(EGameStates::_BRAKKUS_HIGHSCORE_ENTER, Types::s_sSCENE_MainMenu, true);
}
