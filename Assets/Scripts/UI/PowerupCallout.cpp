#include "UI/PowerupCallout.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/UiTypes.h"
#include "Global/Core/TimerManager.h"
#include "UI/UiGameLink.h"

ENG_REGISTER_COMPONENT(PowerupCallout)

namespace {
constexpr float kGlyphWidth = 6.0f;  // the HUD font's advance
}

void PowerupCallout::Describe(eng::Fields<PowerupCallout>& f) {
    f.Field("m_fSeconds", &PowerupCallout::m_fSeconds, eng::Range(0.1, 10));
    f.Field("m_fFadeSeconds", &PowerupCallout::m_fFadeSeconds, eng::Range(0, 10));
    f.Field("m_fAbovePixels", &PowerupCallout::m_fAbovePixels, eng::Range(-216, 216));
    f.Field("m_fRisePixels", &PowerupCallout::m_fRisePixels, eng::Range(-216, 216));
    f.Field("m_fTopMarginPixels", &PowerupCallout::m_fTopMarginPixels, eng::Range(0, 216));
    f.Field("m_fMinSeconds", &PowerupCallout::m_fMinSeconds, eng::Range(0, 10));
}

void PowerupCallout::OnCreate() {
    m_gcRect = GetComponent<eng::UIRect>();
    std::vector<eng::UIText*> texts;
    gameObject()->GetComponentsInChildren(texts, true);
    m_aTexts.clear();
    for (eng::UIText* t : texts) m_aTexts.push_back({t, t->color});
    Hide();
}

void PowerupCallout::Show(std::string_view sText) {
    if (m_bShowing && m_fShownFor < m_fMinSeconds) m_sNext.assign(sText);
    else ShowNow(sText);
}

void PowerupCallout::ShowNow(std::string_view sText) {
    m_sText.assign(sText);
    for (const SText& t : m_aTexts) {
        t._gcText->SetText(sText);
        t._gcText->SetEnabled(true);
    }
    m_fShownFor = 0.0f;
    m_bShowing = true;
    SetAlpha(1.0f);
    Place(0.0f);
}

void PowerupCallout::Hide() {
    m_bShowing = false;
    m_sNext.clear();
    for (const SText& t : m_aTexts) {
        t._gcText->SetText("");
        t._gcText->SetEnabled(false);
    }
}

void PowerupCallout::OnFrame() {
    if (!m_bShowing) return;
    m_fShownFor += TimerManager::fGameDeltaTime();
    if (!m_sNext.empty() && m_fShownFor >= m_fMinSeconds) {
        const std::string sNext = std::move(m_sNext);
        m_sNext.clear();
        ShowNow(sNext);
        return;
    }
    if (m_fShownFor >= m_fSeconds) {
        Hide();
        return;
    }
    const float fLeft = m_fSeconds - m_fShownFor;
    SetAlpha(m_fFadeSeconds > 0.0f ? eng::Clamp01(fLeft / m_fFadeSeconds) : 1.0f);
    Place(m_fRisePixels * (m_fShownFor / m_fSeconds));
}

void PowerupCallout::Place(float fRisen) {
    eng::Vec2 vShip;
    if (!m_gcRect || !UiGameLink::ShipOnScreen(vShip)) return;
    // Above the ship, or below it when the top bar is in the way; never off the picture's sides.
    const float fHalfWidth = 0.5f * kGlyphWidth * static_cast<float>(m_sText.size()) + 1.0f;
    const float x = std::clamp(vShip.x, fHalfWidth, eng::kUiReferenceWidth - fHalfWidth);
    float y = vShip.y - m_fAbovePixels - fRisen;
    if (y < m_fTopMarginPixels) y = vShip.y + m_fAbovePixels + fRisen;
    // The rect hangs from the canvas's top-left corner (+y up).
    m_gcRect->anchorMin = m_gcRect->anchorMax = eng::Vec2{0.0f, 1.0f};
    m_gcRect->anchoredPosition = eng::Vec2{std::round(x), -std::round(y)};
}

void PowerupCallout::SetAlpha(float fAlpha) {
    for (const SText& t : m_aTexts) {
        t._gcText->color = t._cColour;
        t._gcText->color.a *= fAlpha;
    }
}
