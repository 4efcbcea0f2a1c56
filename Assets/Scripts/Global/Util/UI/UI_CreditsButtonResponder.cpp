#include "Global/Util/UI/UI_CreditsButtonResponder.h"

#include "Engine/Input/InputSystem.h"
#include "Engine/UI/UISystem.h"
#include "Global/Core/TimerManager.h"
#include "Global/Util/UI/UI_MainMenu_Quellan_ButtonResponders.h"

void UI_CreditsButtonResponder::OnStart() {
    // The press that opened the credits must not also close them.
    m_bSkipFirstFrame = true;
}

void UI_CreditsButtonResponder::OnFrame() {
    if (m_bSkipFirstFrame) {
        m_bSkipFirstFrame = false;
        return;
    }
    auto* ui = eng::UISystem::Current();
    if (ui && (ui->Input().submit || ui->Input().cancel || ui->PointerWentUpThisFrame())) {
        if (auto* responder = m_gcButtonResponder.Get()) responder->OnCreditsBackButtonPressed();
        return;
    }
    eng::UIRect* text = creditsText.Get();
    auto* input = eng::InputSystem::Current();
    if (!text || !input) return;
    const float fMove = input->UiNavigate().ReadVector2().y;
    text->anchoredPosition.y += fMove * m_fScrollSpeed * TimerManager::fUIDeltaTime();
}

void UI_CreditsButtonResponder::OnDisable() {
    if (eng::UIRect* text = creditsText.Get()) text->anchoredPosition = {defaultPosition.x, defaultPosition.y};
    m_bSkipFirstFrame = true;
}

void UI_CreditsButtonResponder::Describe(eng::Fields<UI_CreditsButtonResponder>& f) {
    f.Field("m_gcButtonResponder", &UI_CreditsButtonResponder::m_gcButtonResponder);
    f.Field("creditsText", &UI_CreditsButtonResponder::creditsText);
    f.Field("defaultPosition", &UI_CreditsButtonResponder::defaultPosition, eng::Range(-10000, 10000));
    f.Field("m_fScrollSpeed", &UI_CreditsButtonResponder::m_fScrollSpeed, eng::Range(-1000, 1000));
}

ENG_REGISTER_COMPONENT(UI_CreditsButtonResponder)
