#pragma once
// The words that rise from the ship when it picks up a power-up ("DOUBLE LASER"): centred a
// little above the ship, they follow it, rise a few pixels and fade out. They sit on the HUD's
// canvas, in its pixel font; every text under this object shows the same words (a dark shadow
// text under the bright one reads over any floor). Game clock: they hold still while paused.
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/UI/UIGraphic.h"
#include "Engine/UI/UIRect.h"

class PowerupCallout : public eng::Component {
public:
    float m_fSeconds = 1.4f;           // on screen
    float m_fFadeSeconds = 0.5f;       // the last part of it fades out
    float m_fAbovePixels = 13.0f;      // the words' centre above the ship's
    float m_fRisePixels = 6.0f;        // how far they have risen by the end
    float m_fTopMarginPixels = 14.0f;  // kept clear for the HUD's top bar
    float m_fMinSeconds = 0.6f;        // a callout stands this long before the next takes its place

    /// Shows the words now, or after the words on show have stood m_fMinSeconds (two pick-ups
    /// taken together are both read).
    void Show(std::string_view sText);
    void Hide();
    bool IsShowing() const { return m_bShowing; }
    const std::string& Text() const { return m_sText; }

    void OnCreate() override;
    void OnFrame() override;

    static void Describe(eng::Fields<PowerupCallout>& f);

private:
    void ShowNow(std::string_view sText);
    void Place(float fRisen);
    void SetAlpha(float fAlpha);

    struct SText {
        eng::UIText* _gcText;
        eng::Color _cColour;  // the template's, at full strength
    };
    std::vector<SText> m_aTexts;
    eng::UIRect* m_gcRect = nullptr;
    std::string m_sText;
    std::string m_sNext;  // waiting for the words on show to have been read
    float m_fShownFor = 0.0f;
    bool m_bShowing = false;
};
