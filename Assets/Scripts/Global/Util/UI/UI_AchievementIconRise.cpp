#include "Global/Util/UI/UI_AchievementIconRise.h"

#include <algorithm>

#include "Engine/Core/World.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/UIRect.h"
#include "Global/Core/Easing.h"
#include "Global/Core/TimerManager.h"

void UI_AchievementIconRise::SetupParams(eng::Vec3 vStartPos, eng::Vec3 vTargetPos, float fPauseAmount) {
    m_vStart = vStartPos;
    m_vTarget = vTargetPos;
    m_fSecondsDelayBeforeStarting = std::max(0.0f, fPauseAmount);
    m_fClock = 0.0f;
    m_bSetUp = true;
}

void UI_AchievementIconRise::OnFrame() {
    if (!m_bSetUp) return;
    // The UI clock: an icon that pops up as the game clock stops (the completion sequence)
    // still finishes and goes.
    m_fClock += TimerManager::fUIDeltaTime();
    const float fMoving = m_fClock - m_fSecondsDelayBeforeStarting;
    const float t = m_fDuration > 0.0f ? std::clamp(fMoving / m_fDuration, 0.0f, 1.0f) : 1.0f;
    const float e = Easing::Ease(t, EEasingType::Quartic, EEasingEnds::_InOut);
    if (auto* rect = GetComponent<eng::UIRect>()) {
        rect->anchoredPosition.x = m_vStart.x + (m_vTarget.x - m_vStart.x) * e;
        rect->anchoredPosition.y = m_vStart.y + (m_vTarget.y - m_vStart.y) * e;
    }
    const float fFading = fMoving - m_fDuration - m_fHoldAtTopSeconds;
    if (fFading <= 0.0f) return;
    const float fAlpha = m_fFadeSeconds > 0.0f ? 1.0f - fFading / m_fFadeSeconds : 0.0f;
    if (auto* group = GetComponent<eng::CanvasGroup>()) group->alpha = std::max(0.0f, fAlpha);
    if (fAlpha <= 0.0f) {
        m_bSetUp = false;
        eng::World::Current().Destroy(gameObject());
    }
}

void UI_AchievementIconRise::Describe(eng::Fields<UI_AchievementIconRise>& f) {
    f.Field("m_fDuration", &UI_AchievementIconRise::m_fDuration, eng::Range(0, 100000));
    f.Field("m_fSecondsDelayBeforeStarting", &UI_AchievementIconRise::m_fSecondsDelayBeforeStarting,
            eng::Range(0, 100000));
    f.Field("m_fFadeSeconds", &UI_AchievementIconRise::m_fFadeSeconds, eng::Range(0, 100000));
    f.Field("m_fHoldAtTopSeconds", &UI_AchievementIconRise::m_fHoldAtTopSeconds, eng::Range(0, 100000));
}

ENG_REGISTER_COMPONENT(UI_AchievementIconRise)
