#include "UI/HighScoreRowFlash.h"

#include "Engine/UI/UIGraphic.h"
#include "Global/Core/TimerManager.h"

void HighScoreRowFlash::OnCreate() {
    if (auto* text = GetComponent<eng::UIText>()) m_BaseColour = text->color;
}

void HighScoreRowFlash::SetFlashing(bool bOn) {
    if (bOn == m_bIsEnabled) return;
    m_bIsEnabled = bOn;
    m_fClock = 0.0f;
    m_bPing = bOn;  // starts on the accent so the row stands out at once
    if (auto* text = GetComponent<eng::UIText>()) text->color = bOn ? m_FlashColour : m_BaseColour;
}

void HighScoreRowFlash::OnFrame() {
    if (!m_bIsEnabled) return;
    m_fClock += TimerManager::fUIDeltaTime();
    if (m_fClock < m_fPeriodSeconds) return;
    m_fClock -= m_fPeriodSeconds;
    if (m_fClock >= m_fPeriodSeconds) m_fClock = 0.0f;  // a long stall does not queue flips
    m_bPing = !m_bPing;
    if (auto* text = GetComponent<eng::UIText>()) text->color = m_bPing ? m_FlashColour : m_BaseColour;
}

void HighScoreRowFlash::Describe(eng::Fields<HighScoreRowFlash>& f) {
    f.Field("m_bIsEnabled", &HighScoreRowFlash::m_bIsEnabled);
    f.Field("m_FlashColour", &HighScoreRowFlash::m_FlashColour);
    f.Field("m_fPeriodSeconds", &HighScoreRowFlash::m_fPeriodSeconds, eng::Range(0, 100000));
}

ENG_REGISTER_COMPONENT(HighScoreRowFlash)
