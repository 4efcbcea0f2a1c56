#include "Game/Transforms/LerpToPositionOverDuration.h"

#include "Engine/Core/World.h"
#include "Game/Transforms/MoverContext.h"
#include "Global/Core/Easing.h"

ENG_REGISTER_COMPONENT(LerpToPositionOverDuration)

void LerpToPositionOverDuration::Describe(eng::Fields<LerpToPositionOverDuration>& f) {
    f.Field("m_fSecondsDelayBeforeStarting", &LerpToPositionOverDuration::m_fSecondsDelayBeforeStarting,
            eng::Range(0, 100000));
    f.Field("m_vFinalPosition", &LerpToPositionOverDuration::m_vFinalPosition, eng::Range(-10000, 10000));
    f.Field("m_fMovementDurationSeconds", &LerpToPositionOverDuration::m_fMovementDurationSeconds,
            eng::Range(0, 100000));
    f.Field("m_iEasingType", &LerpToPositionOverDuration::m_iEasingType);
    f.Field("m_iEasingEnds", &LerpToPositionOverDuration::m_iEasingEnds);
}

void LerpToPositionOverDuration::SetupParams(eng::Vec3 vStartPos, eng::Vec3 vOffset, float fPauseAmount) {
    m_vStartPos = vStartPos;
    m_vFinalPosition = vOffset;
    m_fSecondsDelayBeforeStarting = fPauseAmount;
    m_bProceduralSetup = true;
    m_fEventTime = MoverContext::GameTime();
    if (fPauseAmount > 0.0f) m_bIsUpdating = false;
}

void LerpToPositionOverDuration::OnStart() {
    if (m_bProceduralSetup) return;
    m_fEventTime = MoverContext::GameTime();
    if (m_fSecondsDelayBeforeStarting > 0.0f) m_bIsUpdating = false;
    else m_vStartPos = transform().Position();
}

void LerpToPositionOverDuration::OnFrame() {
    const float now = MoverContext::GameTime();
    if (!m_bIsUpdating) {
        if (now - m_fEventTime <= m_fSecondsDelayBeforeStarting) return;
        m_bIsUpdating = true;
        m_vStartPos = transform().Position();
        m_fEventTime = now;
    }
    const float t = m_fMovementDurationSeconds > 0.0f ? (now - m_fEventTime) / m_fMovementDurationSeconds : 1.0f;
    // Step clamped before easing: the curves fold back past t = 1.
    transform().SetPosition(eng::Vec3::Lerp(m_vStartPos, m_vFinalPosition,
                                            eng::Clamp01(Easing::Ease(eng::Clamp01(t), m_iEasingType, m_iEasingEnds))));
    if (t >= 1.0f && eng::World::HasCurrent()) eng::World::Current().Destroy(this);
}
