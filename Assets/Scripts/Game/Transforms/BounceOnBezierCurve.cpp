#include "Game/Transforms/BounceOnBezierCurve.h"

#include "Game/Transforms/BounceOnCurve.h"
#include "Game/Transforms/MoverContext.h"

ENG_REGISTER_COMPONENT(BounceOnBezierCurve)

void BounceOnBezierCurve::Describe(eng::Fields<BounceOnBezierCurve>& f) {
    f.Field("m_BezierCurveComponent", &BounceOnBezierCurve::m_BezierCurveComponent);
    f.Field("m_fDuration", &BounceOnBezierCurve::m_fDuration, eng::Range(0, 100000));
    f.Field("m_iEasing", &BounceOnBezierCurve::m_iEasing);
}

void BounceOnBezierCurve::OnFrame() {
    if (!m_bIsActive) return;
    const float t = BounceOnCurve::ShuttleParameter(m_fEventTime, m_bIsForward, m_fDuration, m_iEasing);
    if (const BezierCurve* curve = m_BezierCurveComponent.Get()) transform().SetPosition(curve->GetPoint(t));
}

void BounceOnBezierCurve::OnRoomEnter() {
    m_fEventTime = MoverContext::GameTime();
    m_bIsActive = true;
}
