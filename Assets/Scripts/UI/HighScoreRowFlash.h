#pragma once
// Flashes one text of the high-score table (the row of the game just finished) between its
// own colour and a bright accent, a few times a second on the UI clock so it keeps going
// while the game clock is stopped. Switched by the table; stopping puts the colour back.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Data/ComponentRegistry.h"

class HighScoreRowFlash : public eng::Component {
public:
    bool m_bIsEnabled = false;
    eng::Color m_FlashColour{1.0f, 0.25f, 0.85f, 1.0f};
    float m_fPeriodSeconds = 0.16f;  // one colour for this long, then the other

    void OnCreate() override;
    void OnFrame() override;
    void SetFlashing(bool bOn);
    bool IsShowingFlashColour() const { return m_bPing; }

    static void Describe(eng::Fields<HighScoreRowFlash>& f);

private:
    eng::Color m_BaseColour = eng::Color::White();
    float m_fClock = 0.0f;
    bool m_bPing = false;
};
