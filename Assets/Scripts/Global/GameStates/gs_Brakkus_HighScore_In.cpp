#include "Global/GameStates/gs_Brakkus_HighScore_In.h"

#include <algorithm>

#include "Engine/Core/World.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/UIGraphic.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameAudioManager.h"
#include "Global/GameInstance.h"
#include "UI/HighScore_Braklan.h"
#include "UI/HighScore_Quelkus.h"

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
        m_iState = EHighScoreMenuState::_ENTER_NEW_INITIAL1;
        EditSlot(0);
        GAssert::Assert(static_cast<bool>(m_gcEntryInitial),
                        "gs_Brakkus_HighScore_In: Unable to get first text entry for initials");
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

void gs_Brakkus_HighScore_In::OnFrame() {
    if (!m_PlayerActionsBindings) return;
    switch (m_iState) {
        case EHighScoreMenuState::_ENTER_NEW_INITIAL1:
        case EHighScoreMenuState::_ENTER_NEW_INITIAL2:
        case EHighScoreMenuState::_ENTER_NEW_INITIAL3: InitialsStep(); break;
        case EHighScoreMenuState::_IDLE_INACTIVE:
        case EHighScoreMenuState::_SHOW_TABLE: TableStep(); break;
    }
}

void gs_Brakkus_HighScore_In::InitialsStep() {
    if (m_PlayerActionsBindings->UI_Confirm->WasPressedThisFrame()) {
        CommitInitial();
        return;
    }
    eng::InputSystem* input = eng::InputSystem::Current();
    if (!input) return;
    // The menus' own step: once when pushed, then repeating while held.
    const eng::InputStep step = input->UiNavigate().StepThisFrame();
    if (step.x != 0) {
        const int slot = std::clamp(static_cast<int>(m_iEntry) + step.x, 0, static_cast<int>(s_iSlots) - 1);
        if (slot != static_cast<int>(m_iEntry)) EditSlot(static_cast<uint32_t>(slot));
    }
    if (step.y != 0) {
        m_iAlphabetIndex += step.y;  // up is the next letter
        RefreshInitial();
    }
}

void gs_Brakkus_HighScore_In::EditSlot(uint32_t i) {
    HighScore_Braklan* screen = m_gcHighScoreUI.Get();
    m_iEntry = i;
    m_gcEntryInitial = screen ? screen->GetTextEntry(i) : nullptr;
    const eng::UIText* field = m_gcEntryInitial.Get();
    const size_t at =
        field && !field->Text().empty() ? Types::s_sHS_English.find(field->Text()[0]) : std::string_view::npos;
    m_iAlphabetIndex = at == std::string_view::npos ? 0 : static_cast<int>(at);
    RefreshInitial();
}

void gs_Brakkus_HighScore_In::RefreshInitial() {
    m_iAlphabetIndex = std::clamp(m_iAlphabetIndex, 0, s_iLastCharacter);
    if (eng::UIText* field = m_gcEntryInitial.Get())
        field->SetText(Types::s_sHS_English.substr(static_cast<size_t>(m_iAlphabetIndex), 1));
}

void gs_Brakkus_HighScore_In::CommitInitial() {
    if (m_iState == EHighScoreMenuState::_SHOW_TABLE || m_iState == EHighScoreMenuState::_IDLE_INACTIVE) return;
    if (m_iEntry + 1 < s_iSlots) {
        EditSlot(m_iEntry + 1);
        return;
    }
    m_iEntry = s_iSlots;
    HighScore_Braklan* screen = m_gcHighScoreUI.Get();
    // Every slot up to the last was reached on the way, so each shows a letter.
    SaveScore(screen ? screen->GetFinalString() : std::string());
    if (GameAudioManager* audio = Audio()) audio->PlayJingle(EGameJingle::_NEW_HIGH_SCORE);
    if (ClearsConfirmAfterSave()) m_PlayerActionsBindings->UI_Confirm->ClearUntilRelease();
    if (screen) screen->OnShowTable(true);
    m_iState = EHighScoreMenuState::_SHOW_TABLE;
    m_fEventTime = TimerManager::fGameTime() + Types::s_fDUR_GameOverScreen;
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
    const bool bPressed =
        a.UI_Back->WasPressedThisFrame() || a.UI_Confirm->WasPressedThisFrame() || a.UI_Pause->WasPressedThisFrame();
    const bool bDismiss = TimerManager::fGameTime() > m_fEventTime || bPressed || (gi && gi->DismissHighScores);
    if (!bDismiss || !CanChangeState()) return;
    if (gi) gi->ResetDismissHighScoresBool();
    ClearUiActions();
    ChangeState(ExitState(), "", true);
}

HighScore_Braklan* gs_Quellan_HighScore_In::Screen() const { return Game() ? Game()->GetHighScoreQuellan() : nullptr; }
bool gs_Quellan_HighScore_In::EntryThisGo() const { return GameGlobals::s_bQUellanHighScoreEntryThisGo; }
void gs_Quellan_HighScore_In::SaveScore(std::string_view sName) const { GameGlobals::SaveQuellanScore(sName); }
