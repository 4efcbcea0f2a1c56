#include "UI/MainMenu.h"

#include <algorithm>

#include "Engine/UI/UISystem.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"
#include "Global/Core/Types.h"
#include "Global/Util/UI/UI_ForceEventSystem_FirstButton.h"
#include "UI/UiGameLink.h"

using eng::CanvasGroup;
using eng::GameObject;

void MainMenu::OnStart() {
    GAssert::Assert(m_goEventSystem && m_goCanvas && m_gcButtonsGroup && m_gcSettingsGroup,
                    "MainMenu: Class references haven't been setup in the editor!");
    OnHideInstant();
}

void MainMenu::SetDefaults() { OnHideInstant(); }

void MainMenu::OnShow() {
    if (CanvasGroup* g = FadeGroup()) {
        g->alpha = 0.0f;
        g->interactable = true;
    }
    m_iMenuState = EMainMenuState::_FADE_MASTER_IN;
    SetInputActive(true);
    SetCanvasActive(true);
    UiGameLink::SetCursorVisible(true);
}

void MainMenu::OnHide() {
    if (CanvasGroup* g = FadeGroup()) {
        g->alpha = 1.0f;
        g->interactable = false;
    }
    SetInputActive(false);
    m_iMenuState = EMainMenuState::_FADE_MASTER_OUT;
    Messenger::Invoke(Types::s_sMISC_KillAllParticles);
    UiGameLink::SetCursorVisible(false);
}

void MainMenu::OnHideMainCanvas() {
    if (CanvasGroup* g = FadeGroup()) {
        g->alpha = 0.0f;
        g->interactable = false;
    }
    SetInputActive(false);
}

void MainMenu::OnShowMainCanvas() {
    if (CanvasGroup* g = FadeGroup()) {
        g->alpha = 1.0f;
        g->interactable = true;
    }
    SetInputActive(true);
}

void MainMenu::OnHideInstant() {
    m_iMenuState = EMainMenuState::_FADE_MASTER_OUT;
    SetPanel(m_gcButtonsGroup.Get(), true);
    SetPanel(m_gcSettingsGroup.Get(), false);
    SetPanel(m_gcCreditsGroup.Get(), false);
    SetCanvasActive(false);
    SetInputActive(false);
}

void MainMenu::OnFrame() {
    const float fStep = TimerManager::fGameDeltaTime() * Types::s_fDUR_MenuFadeSpeed;
    switch (m_iMenuState) {
        case EMainMenuState::_FADE_MASTER_IN:
            if (CanvasGroup* g = FadeGroup()) {
                g->alpha = std::min(1.0f, g->alpha + fStep);
                if (g->alpha < 0.99f) break;
                g->alpha = 1.0f;
            }
            m_iMenuState = EMainMenuState::_IDLEIN_BUTTONS;
            SetInputActive(true);
            OnFadeInComplete();
            break;
        case EMainMenuState::_FADE_MASTER_OUT:
            if (CanvasGroup* g = FadeGroup()) {
                // Already hidden: nothing to fade.
                if (!m_goCanvas || !m_goCanvas->ActiveSelf()) break;
                g->alpha = std::max(0.0f, g->alpha - fStep);
                if (g->alpha > 0.01f) break;
            }
            OnHideInstant();
            break;
        case EMainMenuState::_FADE_BUTTONS_IN:
            ShowOnlyPanel(m_gcButtonsGroup.Get());
            SelectButton(m_goMenuPrimaryButton.Get());
            m_iMenuState = EMainMenuState::_IDLEIN_BUTTONS;
            break;
        case EMainMenuState::_FADE_SETTINGS_IN:
            ShowOnlyPanel(m_gcSettingsGroup.Get());
            SelectButton(m_goSettingsReturnButton ? m_goSettingsReturnButton.Get() : m_goSettingsPrimaryButton.Get());
            m_goSettingsReturnButton.Reset();
            m_iMenuState = EMainMenuState::_IDLEIN_SETTINGS;
            break;
        case EMainMenuState::_FADE_CREDITS_IN:
            if (m_gcCreditsGroup) {
                ShowOnlyPanel(m_gcCreditsGroup.Get());
                m_iMenuState = EMainMenuState::_IDLEIN_CREDITS;
            }
            break;
        case EMainMenuState::_IDLEIN_BUTTONS:
        case EMainMenuState::_IDLEIN_SETTINGS:
        case EMainMenuState::_IDLEIN_CREDITS: break;
    }
}

void MainMenu::OnFadeInComplete() { SelectButton(m_goMenuPrimaryButton.Get()); }

void MainMenu::ShowOnlyPanel(CanvasGroup* show) {
    for (CanvasGroup* g : {m_gcButtonsGroup.Get(), m_gcSettingsGroup.Get(), m_gcCreditsGroup.Get()})
        if (g) SetPanel(g, g == show);
}

void MainMenu::SelectButton(GameObject* goButton) {
    if (!goButton) return;
    if (auto* es = m_gcESHandler.Get()) {
        es->ForceNewButton(goButton);
    } else if (auto* ui = eng::UISystem::Current()) {
        ui->SetSelected(goButton);
    }
}

void MainMenu::SetPanel(CanvasGroup* group, bool bShown) {
    if (!group) return;
    group->gameObject()->SetActive(bShown);
    group->alpha = bShown ? 1.0f : 0.0f;
    group->interactable = bShown;
}

void MainMenu::SetInputActive(bool bActive) {
    if (GameObject* o = m_goEventSystem.Get()) o->SetActive(bActive);
}

void MainMenu::SetCanvasActive(bool bActive) {
    if (GameObject* o = m_goCanvas.Get()) o->SetActive(bActive);
}

void MainMenu::Describe(eng::Fields<MainMenu>& f) {
    f.Field("m_goEventSystem", &MainMenu::m_goEventSystem);
    f.Field("m_goCanvas", &MainMenu::m_goCanvas);
    f.Field("m_gcMasterGroup", &MainMenu::m_gcMasterGroup);
    f.Field("m_gcButtonsGroup", &MainMenu::m_gcButtonsGroup);
    f.Field("m_gcSettingsGroup", &MainMenu::m_gcSettingsGroup);
    f.Field("m_gcCreditsGroup", &MainMenu::m_gcCreditsGroup);
    f.Field("m_gcESHandler", &MainMenu::m_gcESHandler);
    f.Field("m_goSettingsPrimaryButton", &MainMenu::m_goSettingsPrimaryButton);
    f.Field("m_goMenuPrimaryButton", &MainMenu::m_goMenuPrimaryButton);
    f.Field("m_iMenuState", &MainMenu::m_iMenuState);
    f.Operation("SetDefaults", &MainMenu::SetDefaults);
    f.Operation("OnShow", &MainMenu::OnShow);
    f.Operation("OnHide", &MainMenu::OnHide);
    f.Operation("OnHideMainCanvas", &MainMenu::OnHideMainCanvas);
    f.Operation("OnShowMainCanvas", &MainMenu::OnShowMainCanvas);
    f.Operation("OnHideInstant", &MainMenu::OnHideInstant);
    f.Operation("ShowSettings", &MainMenu::ShowSettings);
    f.Operation("ShowMainMenu", &MainMenu::ShowMainMenu);
    f.Operation("ShowCredits", &MainMenu::ShowCredits);
}

ENG_REGISTER_COMPONENT(MainMenu)
