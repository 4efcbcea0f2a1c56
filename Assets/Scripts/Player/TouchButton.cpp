#include "Player/TouchButton.h"

#include "Engine/Input/InputSystem.h"
#include "Engine/UI/UIRect.h"

ENG_REGISTER_COMPONENT(TouchButton)

void TouchButton::OnCreate() {
    if (!m_gcSprite) m_gcSprite = GetComponent<TouchSprite>();
}

void TouchButton::SetButtonEnabled(bool bEnabled) { m_bButtonEnabled = bEnabled; }

void TouchButton::OnFrame() {
    const bool bLive = m_bButtonEnabled && m_bControlsOn;
    if (TouchSprite* sprite = Sprite()) sprite->SetShown(bLive);
    m_bHeld = false;
    eng::InputSystem* input = eng::InputSystem::Current();
    auto* rect = GetComponent<eng::UIRect>();
    if (!bLive || !input || !rect) {
        if (TouchSprite* sprite = Sprite()) sprite->SetPressed(false);
        return;
    }
    // Only a finger that went down on the button holds it; a thumb sliding over from a stick
    // does not.
    const eng::Rect r = rect->ScreenRect();
    for (const eng::TouchPoint& t : input->Touches())
        if (!t.wentUp && r.Contains(t.startPosition)) m_bHeld = true;
    if (m_bHeld) input->SetScriptedValue(m_sActionName, 1.0f);  // read from the next frame's latch
    if (TouchSprite* sprite = Sprite()) sprite->SetPressed(m_bHeld);
}

void TouchButton::Describe(eng::Fields<TouchButton>& f) {
    f.Field("m_sActionName", &TouchButton::m_sActionName);
    f.Field("m_gcSprite", &TouchButton::m_gcSprite);
}
