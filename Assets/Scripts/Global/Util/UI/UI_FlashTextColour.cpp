#include "Global/Util/UI/UI_FlashTextColour.h"

ENG_REGISTER_COMPONENT(UI_FlashTextColour)

void UI_FlashTextColour::OnFrame() {
    if (!m_bIsEnabled) return;
    if (eng::UIText* text = m_gcText.Get())
        text->color = m_bPing ? eng::Color{1.0f, 0.0f, 0.0f, 1.0f} : eng::Color::White();
    m_bPing = !m_bPing;
}
