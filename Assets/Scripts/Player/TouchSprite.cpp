#include "Player/TouchSprite.h"

ENG_REGISTER_COMPONENT(TouchSprite)

void TouchSprite::OnCreate() {
    if (!m_gcSpriteRenderer) m_gcSpriteRenderer = GetComponent<eng::UIImage>();
    Apply();
}

void TouchSprite::SetIdleColor(eng::Color c) {
    m_IdleColor = c;
    Apply();
}

void TouchSprite::SetPressed(bool bPressed) {
    if (bPressed == m_bPressed) return;
    m_bPressed = bPressed;
    Apply();
}

void TouchSprite::SetShown(bool bShown) {
    if (bShown == m_bShown) return;
    m_bShown = bShown;
    Apply();
}

void TouchSprite::Apply() {
    eng::UIImage* image = m_gcSpriteRenderer.Get();
    if (!image) return;
    image->color = CurrentColor();
    image->SetEnabled(m_bShown);
}

void TouchSprite::Describe(eng::Fields<TouchSprite>& f) {
    f.Field("m_IdleColor", &TouchSprite::m_IdleColor);
    f.Field("m_PressedTint", &TouchSprite::m_PressedTint);
    f.Field("m_gcSpriteRenderer", &TouchSprite::m_gcSpriteRenderer);
}
