#include "UI/ComfortSettingsScreen.h"

#include <string>

#include "Engine/UI/UISystem.h"
#include "Global/Core/ComfortSettings.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/TimerManager.h"
#include "UI/UiGameLink.h"

ENG_REGISTER_COMPONENT(ComfortSettingsScreen)
ENG_REGISTER_COMPONENT(UI_OpenComfortSettings)

namespace {
// The order a press walks through: from the game's own look, the first press turns it off.
EScreenShake NextShake(EScreenShake e) {
    switch (e) {
        case EScreenShake::_FULL: return EScreenShake::_OFF;
        case EScreenShake::_OFF: return EScreenShake::_HALF;
        case EScreenShake::_HALF: return EScreenShake::_FULL;
    }
    return EScreenShake::_FULL;
}

ECrtStrength NextCrt(ECrtStrength e) {
    switch (e) {
        case ECrtStrength::_FULL: return ECrtStrength::_OFF;
        case ECrtStrength::_OFF: return ECrtStrength::_LIGHT;
        case ECrtStrength::_LIGHT: return ECrtStrength::_FULL;
    }
    return ECrtStrength::_FULL;
}
}  // namespace

void ComfortSettingsScreen::OnCreate() {
    s_gcCurrent = this;
    GAssert::Assert(
        m_goEventSystem && m_goCanvas && m_gcShakeValue && m_gcCrtValue && m_gcFlashToggle && m_gcRumbleToggle,
        "ComfortSettingsScreen: Class references haven't been setup in the editor!");
}

void ComfortSettingsScreen::OnDestroy() {
    if (s_gcCurrent.Get() == this) s_gcCurrent.Reset();
}

ComfortSettingsScreen* ComfortSettingsScreen::Current() { return s_gcCurrent.Get(); }

void ComfortSettingsScreen::Show(eng::GameObject* goOpenerInput, eng::GameObject* goOpenerButton) {
    m_goOpenerInput = goOpenerInput;
    m_goOpenerButton = goOpenerButton;
    m_bOpenedInPause = TimerManager::IsPaused();
    if (goOpenerInput) goOpenerInput->SetActive(false);
    ShowValues();
    if (m_goCanvas) m_goCanvas->SetActive(true);
    if (m_goEventSystem) m_goEventSystem->SetActive(true);
}

void ComfortSettingsScreen::OnHide() {
    if (m_goEventSystem) m_goEventSystem->SetActive(false);
    if (m_goCanvas) m_goCanvas->SetActive(false);
}

bool ComfortSettingsScreen::IsShowing() const { return m_goCanvas && m_goCanvas->ActiveSelf(); }

void ComfortSettingsScreen::OnFrame() {
    // The game went on under the screen (Cancel resumes, as on the pause screen): nothing to
    // go back to.
    if (m_bOpenedInPause && IsShowing() && !TimerManager::IsPaused()) {
        OnHide();
        m_goOpenerInput.Reset();
        m_goOpenerButton.Reset();
    }
}

void ComfortSettingsScreen::ShowValues() {
    if (auto* t = m_gcShakeValue.Get()) t->SetText(ComfortSettings::ShakeName(ComfortSettings::s_iScreenShake));
    if (auto* t = m_gcCrtValue.Get()) t->SetText(ComfortSettings::CrtName(ComfortSettings::s_iCrtStrength));
    if (auto* t = m_gcFlashToggle.Get()) t->SetIsOn(ComfortSettings::s_bFlashReduction);
    if (auto* t = m_gcRumbleToggle.Get()) t->SetIsOn(ComfortSettings::s_bRumble);
}

void ComfortSettingsScreen::OnScreenShakePressed() {
    UiGameLink::PlayButtonClicked();
    ComfortSettings::SetScreenShake(NextShake(ComfortSettings::s_iScreenShake));
    ShowValues();
}

void ComfortSettingsScreen::OnCrtStrengthPressed() {
    UiGameLink::PlayButtonClicked();
    ComfortSettings::SetCrtStrength(NextCrt(ComfortSettings::s_iCrtStrength));
    ShowValues();
}

void ComfortSettingsScreen::OnFlashReductionChanged(bool bOn) {
    UiGameLink::PlayButtonClicked();
    ComfortSettings::SetFlashReduction(bOn);
}

void ComfortSettingsScreen::OnRumbleChanged(bool bOn) {
    UiGameLink::PlayButtonClicked();
    ComfortSettings::SetRumble(bOn);
}

void ComfortSettingsScreen::OnBackPressed() {
    UiGameLink::PlayButtonClicked();
    OnHide();
    if (eng::GameObject* input = m_goOpenerInput.Get()) input->SetActive(true);
    if (eng::GameObject* button = m_goOpenerButton.Get())
        if (auto* ui = eng::UISystem::Current()) ui->SetSelected(button);
    m_goOpenerInput.Reset();
    m_goOpenerButton.Reset();
}

void ComfortSettingsScreen::Describe(eng::Fields<ComfortSettingsScreen>& f) {
    f.Field("m_goEventSystem", &ComfortSettingsScreen::m_goEventSystem);
    f.Field("m_goCanvas", &ComfortSettingsScreen::m_goCanvas);
    f.Field("m_gcShakeValue", &ComfortSettingsScreen::m_gcShakeValue);
    f.Field("m_gcCrtValue", &ComfortSettingsScreen::m_gcCrtValue);
    f.Field("m_gcFlashToggle", &ComfortSettingsScreen::m_gcFlashToggle);
    f.Field("m_gcRumbleToggle", &ComfortSettingsScreen::m_gcRumbleToggle);
    f.Operation("OnScreenShakePressed", &ComfortSettingsScreen::OnScreenShakePressed);
    f.Operation("OnCrtStrengthPressed", &ComfortSettingsScreen::OnCrtStrengthPressed);
    f.Operation("OnFlashReductionChanged", &ComfortSettingsScreen::OnFlashReductionChanged);
    f.Operation("OnRumbleChanged", &ComfortSettingsScreen::OnRumbleChanged);
    f.Operation("OnBackPressed", &ComfortSettingsScreen::OnBackPressed);
    f.Operation("OnHide", &ComfortSettingsScreen::OnHide);
}

void UI_OpenComfortSettings::OnPressed() {
    ComfortSettingsScreen* screen = ComfortSettingsScreen::Current();
    GAssert::Assert(screen != nullptr, "UI_OpenComfortSettings: no comfort settings screen!");
    if (!screen) return;
    UiGameLink::PlayButtonClicked();
    screen->Show(m_goOpenerInput.Get(), gameObject());
}
