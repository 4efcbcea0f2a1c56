#include "UI/MainMenu_Braklan.h"

#include "Global/Core/GAssert.h"

void MainMenu_Braklan::OnStart() {
    GAssert::Assert(m_goEventSystem && m_goCanvas, "MainMenu: Class references haven't been setup in the editor!");
    if (m_goCanvas) m_gcCanvasGroup = m_goCanvas->GetComponent<eng::CanvasGroup>();
    GAssert::Assert(static_cast<bool>(m_gcCanvasGroup), "MainMenu has no canvas group. Can't do fades!");
    OnHideInstant();
}

void MainMenu_Braklan::OnHideInstant() {
    m_iMenuState = EMainMenuState::_FADE_MASTER_OUT;
    SetCanvasActive(false);
    SetInputActive(false);
}

eng::CanvasGroup* MainMenu_Braklan::FadeGroup() {
    if (!m_gcCanvasGroup && m_goCanvas) m_gcCanvasGroup = m_goCanvas->GetComponent<eng::CanvasGroup>();
    return m_gcCanvasGroup.Get();
}

void MainMenu_Braklan::Describe(eng::Fields<MainMenu_Braklan>& f) {
    auto base = f.As<MainMenu>();
    MainMenu::Describe(base);
    f.Field("m_gcCanvasGroup", &MainMenu_Braklan::m_gcCanvasGroup);
}

ENG_REGISTER_COMPONENT(MainMenu_Braklan)
