#include "Game/Transforms/ScaleOverTime.h"

#include "Game/Transforms/MoverContext.h"
#include "Global/Core/Easing.h"

ENG_REGISTER_COMPONENT(ScaleOverTime)

void ScaleOverTime::Describe(eng::Fields<ScaleOverTime>& f) {
    f.Field("m_fMaxScale", &ScaleOverTime::m_fMaxScale, eng::Range(-1000, 1000));
    f.Field("m_fScaleDuration", &ScaleOverTime::m_fScaleDuration, eng::Range(0, 100000));
    f.Field("m_iType", &ScaleOverTime::m_iType);
}

void ScaleOverTime::OnStart() {
    m_vScaleStart = transform().localScale;
    m_vScaleEnd = {m_fMaxScale, m_fMaxScale, 1.0f};
    m_fEventTime = MoverContext::GameTime();
}

void ScaleOverTime::OnFrame() {
    const float t = m_fScaleDuration > 0.0f ? (MoverContext::GameTime() - m_fEventTime) / m_fScaleDuration : 1.0f;
    transform().localScale =
        eng::Vec3::Lerp(m_vScaleStart, m_vScaleEnd, eng::Clamp01(Easing::EaseInOut(eng::Clamp01(t), m_iType)));
}
