#include "UI/InGamePauseScreen.h"

#include "Engine/Core/World.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/Types.h"
#include "UI/UiGameLink.h"

void ResetOnScreenControls(eng::Component* owner) {
    // Switching the controls on and off again releases any stick or button a finger held
    // when the screen came up.
    UiGameLink::SetOnScreenControlsEnabled(true);
    if (!eng::World::HasCurrent()) {
        UiGameLink::SetOnScreenControlsEnabled(false);
        return;
    }
    eng::World::Current().Invoke(
        owner, 0.01f, [] { UiGameLink::SetOnScreenControlsEnabled(false); },
        /*unscaled=*/true);
}

void InGamePauseScreen::SetDefaults() {
    OnHide();
    Messenger::RemoveListener(Types::s_sUI_ShowPauseScreen, this, &InGamePauseScreen::OnShow);
    Messenger::RemoveListener(Types::s_sUI_HidePauseScreen, this, &InGamePauseScreen::OnHide);
    Messenger::AddListener(Types::s_sUI_ShowPauseScreen, this, &InGamePauseScreen::OnShow);
    Messenger::AddListener(Types::s_sUI_HidePauseScreen, this, &InGamePauseScreen::OnHide);
}

void InGamePauseScreen::OnDisable() {
    Messenger::RemoveListener(Types::s_sUI_ShowPauseScreen, this, &InGamePauseScreen::OnShow);
    Messenger::RemoveListener(Types::s_sUI_HidePauseScreen, this, &InGamePauseScreen::OnHide);
}

void InGamePauseScreen::OnShow() {
    if (m_goEventSystem) m_goEventSystem->SetActive(true);
    ResetOnScreenControls(this);
    if (m_goCanvas) m_goCanvas->SetActive(true);
}

void InGamePauseScreen::OnHide() {
    if (m_goEventSystem) m_goEventSystem->SetActive(false);
    if (m_goCanvas) m_goCanvas->SetActive(false);
}

bool InGamePauseScreen::IsShowing() const { return m_goCanvas && m_goCanvas->ActiveSelf(); }

void InGamePauseScreen::Describe(eng::Fields<InGamePauseScreen>& f) {
    f.Field("m_goEventSystem", &InGamePauseScreen::m_goEventSystem);
    f.Field("m_goCanvas", &InGamePauseScreen::m_goCanvas);
    f.Operation("SetDefaults", &InGamePauseScreen::SetDefaults);
    f.Operation("OnShow", &InGamePauseScreen::OnShow);
    f.Operation("OnHide", &InGamePauseScreen::OnHide);
}

ENG_REGISTER_COMPONENT(InGamePauseScreen)
