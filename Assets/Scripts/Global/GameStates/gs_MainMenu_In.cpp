#include "Global/GameStates/gs_MainMenu_In.h"

#include "Engine/Core/World.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"
#include "Global/Core/Types.h"
#include "Global/GameAudioManager.h"
#include "Global/GameInstance.h"
#include "UI/CompletionSequenceGetter.h"
#include "UI/HighScore_Quelkus.h"
#include "UI/MainMenu.h"

MainMenu* gs_MainMenu_In::Menu() const { return Game() ? Game()->GetMainMenuQuellan() : nullptr; }
HighScore_Braklan* gs_MainMenu_In::HighScoreScreen() const { return Game() ? Game()->GetHighScoreQuellan() : nullptr; }
std::string_view gs_MainMenu_In::ShowTableEvent() const { return Types::s_sMenu_ShowHighScoreTableQuellan; }

void gs_MainMenu_In::OnLeavingToGameSelect() {
    if (CompletionSequenceGetter* comp = Game() ? Game()->GetCompletionSequence() : nullptr) comp->OnHideInstant();
}

void gs_MainMenu_In::OnCreate() {
    GameState::OnCreate();
    Messenger::AddListener(Types::s_sMenu_BeginTransitionToGame, this, &gs_MainMenu_In::BeginTransitionToGame);
    Messenger::AddListener(Types::s_sMenu_ExitToSelect, this, &gs_MainMenu_In::BeginTransitionToGameSelect);
    Messenger::AddListener(ShowTableEvent(), this, &gs_MainMenu_In::ShowHighScroreTable);
    m_bListening = true;
}

void gs_MainMenu_In::RemoveListeners() {
    if (!m_bListening) return;
    m_bListening = false;
    Messenger::RemoveListener(Types::s_sMenu_BeginTransitionToGame, this, &gs_MainMenu_In::BeginTransitionToGame);
    Messenger::RemoveListener(Types::s_sMenu_ExitToSelect, this, &gs_MainMenu_In::BeginTransitionToGameSelect);
    Messenger::RemoveListener(ShowTableEvent(), this, &gs_MainMenu_In::ShowHighScroreTable);
}

void gs_MainMenu_In::OnStart() {
    // A press made before the menu appeared does not count here.
    m_PlayerActionsBindings = std::make_unique<PlayerActions>();
    m_PlayerActionsBindings->UI_Back->ClearUntilRelease();
    m_PlayerActionsBindings->UI_Confirm->ClearUntilRelease();
    m_PlayerActionsBindings->UI_Pause->ClearUntilRelease();
    m_GameInstanceInScene = Game();
}

void gs_MainMenu_In::BeginTransitionToGame() {
    if (MainMenu* menu = Menu()) menu->OnHide();
    RemoveListeners();
    if (CanChangeState()) ChangeState(ExitState(), "", true);
}

void gs_MainMenu_In::BeginTransitionToGameSelect() {
    if (MainMenu* menu = Menu()) menu->OnHide();
    OnLeavingToGameSelect();
    RemoveListeners();
    TimerManager::AddTimer(s_fExitToSelectSeconds, this, &gs_MainMenu_In::EndTransitionToGameSelect);
}

void gs_MainMenu_In::EndTransitionToGameSelect() {
    if (CanChangeState()) ChangeState(EGameStates::_GAME_SELECT_ENTER, "", true);
}

void gs_MainMenu_In::ShowHighScroreTable() {
    m_bIsLisentingForInput = true;
    if (MainMenu* menu = Menu()) menu->OnHideMainCanvas();
    if (HighScore_Braklan* table = HighScoreScreen()) table->OnShowTable(false);
}

void gs_MainMenu_In::OnFrame() {
    if (!m_bIsLisentingForInput || !m_PlayerActionsBindings) return;
    GameInstance* gi = m_GameInstanceInScene.Get();
    const bool bDismiss = m_PlayerActionsBindings->UI_Confirm->WasPressedThisFrame() ||
                          m_PlayerActionsBindings->UI_Back->WasPressedThisFrame() || (gi && gi->DismissHighScores);
    if (!bDismiss) return;
    if (GameAudioManager* audio = gi ? gi->GetAudioManager() : nullptr) audio->PlayAudio(EGameSFX::_UI_BUTTON_CLICKED);
    m_bIsLisentingForInput = false;
    if (gi) gi->ResetDismissHighScoresBool();
    m_PlayerActionsBindings->UI_Back->ClearUntilRelease();
    m_PlayerActionsBindings->UI_Confirm->ClearUntilRelease();
    m_PlayerActionsBindings->UI_Pause->ClearUntilRelease();
    // The engine's own delayed call on frame time: a state change does not cancel it.
    eng::World::Current().Invoke(this, s_fHideTableSeconds, [this] { HideHighScoreTable(); });
}

void gs_MainMenu_In::HideHighScoreTable() {
    m_bIsLisentingForInput = false;
    if (MainMenu* menu = Menu()) menu->OnShowMainCanvas();
    if (HighScore_Braklan* table = HighScoreScreen()) table->OnHideInstant();
}

MainMenu* gs_Brakkus_MainMenu_In::Menu() const { return Game() ? Game()->GetMainMenuBrakkus() : nullptr; }
HighScore_Braklan* gs_Brakkus_MainMenu_In::HighScoreScreen() const {
    return Game() ? Game()->GetHighScoreBrakkus() : nullptr;
}
std::string_view gs_Brakkus_MainMenu_In::ShowTableEvent() const { return Types::s_sMenu_ShowHighScoreTableBrakkus; }
