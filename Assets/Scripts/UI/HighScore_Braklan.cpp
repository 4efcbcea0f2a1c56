#include "UI/HighScore_Braklan.h"

#include <cctype>

#include "Engine/Input/InputSystem.h"
#include "Engine/UI/UIRect.h"
#include "Engine/UI/UISystem.h"
#include "Global/Core/BestRuns.h"
#include "Global/Core/TimerManager.h"
#include "UI/HighScoreRowFlash.h"
#include "UI/UiGameLink.h"

using eng::CanvasGroup;
using eng::UIText;

namespace {
// The initial being edited blinks between the accent and white (UI clock, so it blinks while
// the game clock is stopped too).
constexpr float kEditBlinkSeconds = 0.25f;
const eng::Color kEditColour{0.3f, 1.0f, 1.0f, 1.0f};
const eng::Color kIdleColour = eng::Color::White();

HighScoreRowFlash* FlasherOf(UIText* text) {
    if (!text) return nullptr;
    auto* flash = text->GetComponent<HighScoreRowFlash>();
    if (!flash) flash = text->gameObject()->AddComponent<HighScoreRowFlash>();
    return flash;
}
}  // namespace

void HighScore_Braklan::OnStart() { OnHideInstant(); }

void HighScore_Braklan::OnHideInstant() {
    if (m_goEventSystem) m_goEventSystem->SetActive(false);
    ShowWatchMessage("");
    SetPanel(m_gcEntryCanvas.Get(), false);
    SetPanel(m_gcTableCanvas.Get(), false);
}

void HighScore_Braklan::OnShowInstant() {
    if (m_goEventSystem) m_goEventSystem->SetActive(true);
    ResetInitialsEntry();
    if (!EntryThisGo()) {
        OnShowTable(true);
        return;
    }
    ShowEntryPanel();
}

void HighScore_Braklan::ShowEntryPanel() {
    if (UIText* t = m_gcEntryScore.Get()) t->SetNumber(static_cast<long long>(CurrentScore()), kScoreDigits);
    SetPanel(m_gcEntryCanvas.Get(), true);
    SetPanel(m_gcTableCanvas.Get(), false);
}

void HighScore_Braklan::OnShowTable(bool bCheckScore) {
    if (m_goEventSystem) m_goEventSystem->SetActive(true);
    SetPanel(m_gcEntryCanvas.Get(), false);
    SetPanel(m_gcTableCanvas.Get(), true);
    FillTable(bCheckScore);
    ChooseWatchRow();
    // Why the last watching stopped stays up while the table does.
    if (const std::string sMessage = s_pTakeWatchMessage ? s_pTakeWatchMessage() : std::string(); !sMessage.empty())
        ShowWatchMessage(sMessage);
    m_bWatchKeyHeld = true;
}

void HighScore_Braklan::FillTable(bool bCheckScore) {
    const GameGlobals::HighScoreTable& table = Table();
    const uint64_t iCurrent = CurrentScore();
    for (size_t k = kRows; k-- > 0;) {
        const SHighScore& entry = table[k];
        if (UIText* t = m_aInitials[k].Get()) t->SetText(entry._sName);
        if (UIText* t = m_aScores[k].Get()) t->SetNumber(static_cast<long long>(entry._iScore), kScoreDigits);
        if (bCheckScore) SetRowFlashing(k, entry._iScore == iCurrent);
    }
}

void HighScore_Braklan::ResetInitialsEntry() {
    for (UIText* t : {m_gcInitial1.Get(), m_gcInitial2.Get(), m_gcInitial3.Get()})
        if (t) {
            t->SetText("_");
            t->color = kIdleColour;
        }
    m_iEditingEntry = -1;
    m_fBlinkClock = 0.0f;
    PlaceEditMarker();
}

UIText* HighScore_Braklan::GetTextEntry(uint32_t i) {
    UIText* fields[] = {m_gcInitial1.Get(), m_gcInitial2.Get(), m_gcInitial3.Get()};
    if (i > 2) return nullptr;
    // The previous field is done: back to plain white.
    if (m_iEditingEntry >= 0 && fields[m_iEditingEntry]) fields[m_iEditingEntry]->color = kIdleColour;
    m_iEditingEntry = static_cast<int>(i);
    m_fBlinkClock = 0.0f;
    PlaceEditMarker();
    return fields[i];
}

std::string HighScore_Braklan::GetFinalString() const {
    std::string out;
    for (const UIText* t : {m_gcInitial1.Get(), m_gcInitial2.Get(), m_gcInitial3.Get()}) {
        if (!t || t->Text().empty()) continue;
        out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(t->Text()[0]))));
    }
    return out;
}

void HighScore_Braklan::ClearInitialButtonListners() {
    m_PrevListener = {};
    m_NextListener = {};
    m_SelectListener = {};
}

void HighScore_Braklan::FireFromPointer(const Callback& fn) {
    if (auto* ui = eng::UISystem::Current(); ui && ui->Input().submit) return;
    if (!fn.IsEmpty() && fn.IsAlive()) fn();
}

void HighScore_Braklan::OnBackButtonPressed() {
    if (auto* ui = eng::UISystem::Current(); ui && ui->Input().submit) return;
    UiGameLink::PlayButtonClicked();
    UiGameLink::SetDismissHighScores(true);
}

void HighScore_Braklan::OnCancelPressed() {
    // Back leaves the table; during the initials entry it does nothing.
    if (IsShowingTable()) UiGameLink::SetDismissHighScores(true);
}

void HighScore_Braklan::SetRowFlashing(size_t k, bool bFlash) {
    if (k >= kRows) return;
    if (auto* f = FlasherOf(m_aScores[k].Get())) f->SetFlashing(bFlash);
    if (auto* f = FlasherOf(m_aInitials[k].Get())) f->SetFlashing(bFlash);
}

bool HighScore_Braklan::IsRowFlashing(size_t k) const {
    if (k >= kRows || !m_aScores[k]) return false;
    auto* f = m_aScores[k]->GetComponent<HighScoreRowFlash>();
    return f && f->m_bIsEnabled;
}

bool HighScore_Braklan::IsShowingEntry() const {
    return m_gcEntryCanvas && m_gcEntryCanvas->gameObject()->ActiveInHierarchy() && m_gcEntryCanvas->alpha > 0.0f;
}

bool HighScore_Braklan::IsShowingTable() const {
    return m_gcTableCanvas && m_gcTableCanvas->gameObject()->ActiveInHierarchy() && m_gcTableCanvas->alpha > 0.0f;
}

// ---- watching a best run ----------------------------------------------------------------------

void HighScore_Braklan::ChooseWatchRow() {
    m_iWatchRow = -1;
    for (int k = static_cast<int>(kRows); k-- > 0;)
        if (BestRuns::HasReplay(IsBrakkus(), k)) {
            // The entry just made comes first; otherwise the best row that has a replay.
            if (m_iWatchRow < 0 || IsRowFlashing(static_cast<size_t>(k))) m_iWatchRow = k;
            if (IsRowFlashing(static_cast<size_t>(k))) break;
        }
    PlaceWatchMarker();
}

void HighScore_Braklan::StepWatchRow(int iStep) {
    for (int k = m_iWatchRow + iStep; m_iWatchRow >= 0 && k >= 0 && k < static_cast<int>(kRows); k += iStep)
        if (BestRuns::HasReplay(IsBrakkus(), k)) {
            m_iWatchRow = k;
            UiGameLink::PlayButtonSelected();
            break;
        }
    PlaceWatchMarker();
}

void HighScore_Braklan::PlaceWatchMarker() {
    if (eng::Button* watch = m_gcWatchButton.Get()) watch->gameObject()->SetActive(m_iWatchRow >= 0);
    UIText* marker = m_gcWatchMarker.Get();
    if (!marker) return;
    UIText* row = m_iWatchRow >= 0 ? m_aScores[static_cast<size_t>(m_iWatchRow)].Get() : nullptr;
    marker->gameObject()->SetActive(row != nullptr);
    auto* markerRect = marker->GetComponent<eng::UIRect>();
    auto* rowRect = row ? row->GetComponent<eng::UIRect>() : nullptr;
    // Level with the row wherever the layout puts it (screen y runs down, the offset's up).
    if (markerRect && rowRect)
        markerRect->anchoredPosition.y -= rowRect->ScreenRect().Center().y - markerRect->ScreenRect().Center().y;
}

void HighScore_Braklan::ShowWatchMessage(const std::string& sMessage) {
    if (UIText* t = m_gcWatchMessage.Get()) {
        t->SetText(sMessage);
        t->gameObject()->SetActive(!sMessage.empty());
    }
}

std::string HighScore_Braklan::WatchMessage() const {
    const UIText* t = m_gcWatchMessage.Get();
    return t && t->gameObject()->ActiveSelf() ? std::string(t->Text()) : std::string();
}

void HighScore_Braklan::OnWatchButtonPressed() {
    // Pointer and touch only: Return and A leave the table; R and RB come through OnFrame.
    if (auto* ui = eng::UISystem::Current(); ui && ui->Input().submit) return;
    Watch();
}

void HighScore_Braklan::Watch() {
    if (m_iWatchRow < 0 || !IsShowingTable()) return;
    UiGameLink::PlayButtonClicked();
    std::string sMessage;
    if (s_pStartWatching && s_pStartWatching(IsBrakkus(), m_iWatchRow, sMessage)) return;
    ShowWatchMessage(sMessage);
}

bool HighScore_Braklan::WatchKeyPressed() {
    const eng::InputSystem* input = eng::InputSystem::Current();
    if (!input) return false;
    const eng::InputDevices& d = input->Devices();
    const bool bHeld = d.Value(eng::InputControl::Key(SDL_SCANCODE_R)) > 0.5f ||
                       d.Value(eng::InputControl::Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)) > 0.5f;
    const bool bPressed = bHeld && !m_bWatchKeyHeld;
    m_bWatchKeyHeld = bHeld;
    return bPressed;
}

void HighScore_Braklan::OnFrame() {
    if (IsShowingTable()) {
        if (WatchKeyPressed()) Watch();
        else if (eng::InputSystem* input = eng::InputSystem::Current()) {
            const eng::InputStep step = input->UiNavigate().StepThisFrame();
            if (step.y != 0) StepWatchRow(step.y > 0 ? 1 : -1);
        }
    }
    if (m_iEditingEntry < 0 || !IsShowingEntry()) return;
    UIText* fields[] = {m_gcInitial1.Get(), m_gcInitial2.Get(), m_gcInitial3.Get()};
    m_fBlinkClock += TimerManager::fUIDeltaTime();
    const bool bAccent = static_cast<int>(m_fBlinkClock / kEditBlinkSeconds) % 2 == 0;
    if (UIText* t = fields[m_iEditingEntry]) t->color = bAccent ? kEditColour : kIdleColour;
    if (m_goEditMarker) m_goEditMarker->SetActive(bAccent);
}

void HighScore_Braklan::PlaceEditMarker() {
    eng::GameObject* marker = m_goEditMarker.Get();
    if (!marker) return;
    UIText* fields[] = {m_gcInitial1.Get(), m_gcInitial2.Get(), m_gcInitial3.Get()};
    UIText* field = m_iEditingEntry >= 0 ? fields[m_iEditingEntry] : nullptr;
    marker->SetActive(field != nullptr);
    if (!field) return;
    // Under the field wherever the layout puts it (each field fills its own box).
    auto* markerRect = marker->GetComponent<eng::UIRect>();
    auto* fieldRect = field->GetComponent<eng::UIRect>();
    if (markerRect && fieldRect)
        markerRect->anchoredPosition.x += fieldRect->ScreenRect().Center().x - markerRect->ScreenRect().Center().x;
}

void HighScore_Braklan::SetPanel(CanvasGroup* group, bool bShown) {
    if (!group) return;
    group->alpha = bShown ? 1.0f : 0.0f;
    group->interactable = bShown;
    group->gameObject()->SetActive(bShown);
}

void HighScore_Braklan::Describe(eng::Fields<HighScore_Braklan>& f) {
    f.Field("m_goEventSystem", &HighScore_Braklan::m_goEventSystem);
    f.Field("m_gcEntryCanvas", &HighScore_Braklan::m_gcEntryCanvas);
    f.Field("m_gcInitial1", &HighScore_Braklan::m_gcInitial1);
    f.Field("m_gcInitial2", &HighScore_Braklan::m_gcInitial2);
    f.Field("m_gcInitial3", &HighScore_Braklan::m_gcInitial3);
    f.Field("m_gcTableCanvas", &HighScore_Braklan::m_gcTableCanvas);
    f.Field("m_aInitials", &HighScore_Braklan::m_aInitials);
    f.Field("m_aScores", &HighScore_Braklan::m_aScores);
    f.Field("m_gcPrevInitialButton", &HighScore_Braklan::m_gcPrevInitialButton);
    f.Field("m_gcNextInitialButton", &HighScore_Braklan::m_gcNextInitialButton);
    f.Field("m_gcSelectInitialButton", &HighScore_Braklan::m_gcSelectInitialButton);
    f.Field("m_goEditMarker", &HighScore_Braklan::m_goEditMarker);
    f.Field("m_gcEntryScore", &HighScore_Braklan::m_gcEntryScore);
    f.Field("m_gcWatchButton", &HighScore_Braklan::m_gcWatchButton);
    f.Field("m_gcWatchMarker", &HighScore_Braklan::m_gcWatchMarker);
    f.Field("m_gcWatchMessage", &HighScore_Braklan::m_gcWatchMessage);
    f.Operation("OnHideInstant", &HighScore_Braklan::OnHideInstant);
    f.Operation("OnShowInstant", &HighScore_Braklan::OnShowInstant);
    f.Operation("OnShowTable", &HighScore_Braklan::OnShowTable);
    f.Operation("ResetInitialsEntry", &HighScore_Braklan::ResetInitialsEntry);
    f.Operation("OnPrevInitialButtonPressed", &HighScore_Braklan::OnPrevInitialButtonPressed);
    f.Operation("OnNextInitialButtonPressed", &HighScore_Braklan::OnNextInitialButtonPressed);
    f.Operation("OnSelectInitialButtonPressed", &HighScore_Braklan::OnSelectInitialButtonPressed);
    f.Operation("OnBackButtonPressed", &HighScore_Braklan::OnBackButtonPressed);
    f.Operation("OnCancelPressed", &HighScore_Braklan::OnCancelPressed);
    f.Operation("OnWatchButtonPressed", &HighScore_Braklan::OnWatchButtonPressed);
}

ENG_REGISTER_COMPONENT(HighScore_Braklan)
