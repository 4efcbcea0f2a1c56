#include "Game/Transforms/BounceOnCurve.h"

#include "Game/Transforms/MoverContext.h"
#include "Global/Core/Easing.h"

ENG_REGISTER_COMPONENT(BounceOnCurve)

void BounceOnCurve::Describe(eng::Fields<BounceOnCurve>& f) {
    f.Field("m_CurveComponent", &BounceOnCurve::m_CurveComponent);
    f.Field("m_fDuration", &BounceOnCurve::m_fDuration, eng::Range(0, 100000));
    f.Field("m_iEasing", &BounceOnCurve::m_iEasing);
}

float BounceOnCurve::ShuttleParameter(float& fEventTime, bool& bIsForward, float fDuration, EEasingType eEasing) {
    const float now = MoverContext::GameTime();
    const float t = fDuration > 0.0f ? (now - fEventTime) / fDuration : 1.0f;
    const bool forward = bIsForward;
    if (t >= 1.0f) {
        fEventTime = now;
        bIsForward = !bIsForward;
    }
    return Easing::EaseInOut(eng::Clamp01(forward ? t : 1.0f - t), eEasing);
}

void BounceOnCurve::OnFrame() {
    if (!m_bIsActive) return;
    const float t = ShuttleParameter(m_fEventTime, m_bIsForward, m_fDuration, m_iEasing);
    if (const Curve* curve = m_CurveComponent.Get()) transform().SetPosition(curve->GetPoint(t));
}

void BounceOnCurve::OnRoomEnter() {
    m_fEventTime = MoverContext::GameTime();
    m_bIsActive = true;
}

void BounceOnCurve::OnPlayerRespawn() {
    m_fEventTime = MoverContext::GameTime();
    m_bIsActive = true;
}
