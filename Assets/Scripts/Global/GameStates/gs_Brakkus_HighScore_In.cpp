#include "Global/GameStates/gs_Brakkus_HighScore_In.h"

#include <algorithm>

#include "Engine/Core/World.h"
#include "Engine/UI/UIGraphic.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameInstance.h"
#include "UI/HighScore_Braklan.h"

HighScore_Braklan* gs_Brakkus_HighScore_In::Screen() const { return Game() ? Game()->GetHighScoreBrakkus() : nullptr; }
bool gs_Brakkus_HighScore_In::EntryThisGo() const { return GameGlobals::s_bBrakkusHighScoreEntryThisGo; }
void gs_Brakkus_HighScore_In::SaveScore(std::string_view sName) const { GameGlobals::SaveBrakkusScore(sName); }

void gs_Brakkus_HighScore_In::ClearUiActions() {
    m_PlayerActionsBindings->UI_Back->ClearUntilRelease();
    m_PlayerActionsBindings->UI_Confirm->ClearUntilRelease();
    m_PlayerActionsBindings->UI_Pause->ClearUntilRelease();
}

void gs_Brakkus_HighScore_In::OnStart() {
    // The button that closed the game-over screen does not count here.
    m_PlayerActionsBindings = std::make_unique<PlayerActions>();
    ClearUiActions();
    m_GameInstanceInScene = Game();
    m_gcHighScoreUI = Screen();
    HighScore_Braklan* screen = m_gcHighScoreUI.Get();
    GAssert::Assert(screen != nullptr, "Unable to get reference to the high score ui!");
    if (EntryThisGo()) {
        m_gcEntryInitial = screen ? screen->GetTextEntry(0) : nullptr;
        GAssert::Assert(static_cast<bool>(m_gcEntryInitial), "gs_Brakkus_HighScore_In: Unable to get first text entry for initials");
        m_iState = EHighScoreMenuState::_ENTER_NEW_INITIAL1;
        if (screen) {
            screen->SetPrevInitialButtonListner(this, &gs_Brakkus_HighScore_In::PrevInitial);
            screen->SetNextInitialButtonListner(this, &gs_Brakkus_HighScore_In::NextInitial);
            screen->SetSelectInitialButtonListner(this, &gs_Brakkus_HighScore_In::SelectInitial);
        }
    } else {
        if (screen) screen->OnShowTable(true);
        m_iState = EHighScoreMenuState::_SHOW_TABLE;
        m_fEventTime = TimerManager::fGameTime() + Types::s_fDUR_GameOverScreen;
    }
}

void gs_Brakkus_HighScore_In::OnDestroy() {
    // The entry buttons drive only the state that connected them.
    if (HighScore_Braklan* screen = m_gcHighScoreUI.Get()) screen->ClearInitialButtonListners();
}

bool gs_Brakkus_HighScore_In::Pressed(const eng::InputAction* a) {
    const uint64_t frame = eng::World::Current().FrameCount();
    if (frame == m_iPressFrameUsed || !a->WasPressedThisFrame()) return false;
    m_iPressFrameUsed = frame;
    return true;
}

void gs_Brakkus_HighScore_In::OnFixedStep() {
    if (!m_PlayerActionsBindings) return;
    switch (m_iState) {
        case EHighScoreMenuState::_ENTER_NEW_INITIAL1:
        case EHighScoreMenuState::_ENTER_NEW_INITIAL2:
        case EHighScoreMenuState::_ENTER_NEW_INITIAL3:
            InitialsStep();
            break;
        case EHighScoreMenuState::_IDLE_INACTIVE:
        case EHighScoreMenuState::_SHOW_TABLE:
            TableStep();
            break;
    }
}

void gs_Brakkus_HighScore_In::InitialsStep() {
    if (Pressed(m_PlayerActionsBindings->UI_Confirm)) {
        CommitInitial();
        if (m_iState == EHighScoreMenuState::_SHOW_TABLE) return;
    }
    if (++m_iFrameCounter < s_iStickReadSteps) return;
    m_iFrameCounter = 0;
    eng::Vec2 v = m_PlayerActionsBindings->GE_Move->ReadVector2();
    const float len = v.Length();
    if (len < Types::s_fDeadZone_Movement) v = {};
    else v = v * (1.0f / len) * ((len - Types::s_fDeadZone_Movement) / (1.0f - Types::s_fDeadZone_Movement));
    if (v.x > Types::s_fDeadZone_Movement) ++m_iAlphabetIndex;
    if (v.x < -Types::s_fDeadZone_Movement) --m_iAlphabetIndex;
    RefreshInitial();
}

void gs_Brakkus_HighScore_In::RefreshInitial() {
    m_iAlphabetIndex = std::clamp(m_iAlphabetIndex, 0, s_iLastCharacter);
    if (eng::UIText* field = m_gcEntryInitial.Get())
        field->SetText(Types::s_sHS_English.substr(static_cast<size_t>(m_iAlphabetIndex), 1));
}

void gs_Brakkus_HighScore_In::CommitInitial() {
    if (m_iState == EHighScoreMenuState::_SHOW_TABLE || m_iState == EHighScoreMenuState::_IDLE_INACTIVE) return;
    ++m_iEntry;
    HighScore_Braklan* screen = m_gcHighScoreUI.Get();
    if (m_iEntry > 2) {
        SaveScore(screen ? screen->GetFinalString() : std::string());
        if (ClearsConfirmAfterSave()) m_PlayerActionsBindings->UI_Confirm->ClearUntilRelease();
        if (screen) screen->OnShowTable(true);
        m_iState = EHighScoreMenuState::_SHOW_TABLE;
        m_fEventTime = TimerManager::fGameTime() + Types::s_fDUR_GameOverScreen;
        // The press that committed the last initial is spent: it does not close the table.
        m_iPressFrameUsed = eng::World::Current().FrameCount();
    } else {
        m_gcEntryInitial = screen ? screen->GetTextEntry(m_iEntry) : nullptr;
        m_iAlphabetIndex = 0;
    }
}

void gs_Brakkus_HighScore_In::PrevInitial() {
    m_iAlphabetIndex = std::max(m_iAlphabetIndex - 1, 0);
    RefreshInitial();
}

void gs_Brakkus_HighScore_In::NextInitial() {
    m_iAlphabetIndex = std::min(m_iAlphabetIndex + 1, s_iLastCharacter);
    RefreshInitial();
}

void gs_Brakkus_HighScore_In::TableStep() {
    GameInstance* gi = m_GameInstanceInScene.Get();
    const PlayerActions& a = *m_PlayerActionsBindings;
    const bool bPressed = Pressed(a.UI_Back) || Pressed(a.UI_Confirm) || Pressed(a.UI_Pause);
    const bool bDismiss = TimerManager::fGameTime() > m_fEventTime || bPressed || (gi && gi->DismissHighScores);
    if (!bDismiss || !CanChangeState()) return;
    if (gi) gi->ResetDismissHighScoresBool();
    ClearUiActions();
    ChangeState(ExitState(), "", true);
}
