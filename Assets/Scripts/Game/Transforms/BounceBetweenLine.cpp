#include "Game/Transforms/BounceBetweenLine.h"

#include <utility>

#include "Game/Transforms/MoverContext.h"
#include "Global/Core/Easing.h"
#include "Global/Core/GAssert.h"

ENG_REGISTER_COMPONENT(BounceBetweenLine)

void BounceBetweenLine::Describe(eng::Fields<BounceBetweenLine>& f) {
    f.Field("m_LineComponent", &BounceBetweenLine::m_LineComponent);
    f.Field("m_fDuration", &BounceBetweenLine::m_fDuration, eng::Range(0, 100000));
    f.Field("m_iEasing", &BounceBetweenLine::m_iEasing);
    f.Field("m_fTOffset", &BounceBetweenLine::m_fTOffset, eng::Range(-1000, 1000));
}

void BounceBetweenLine::OnRoomEnter() {
    const Line* line = m_LineComponent.Get();
    GAssert::Assert(line != nullptr, "Line component missing!", __LINE__, __func__,
                    "Assets/Scripts/Game/Transforms/BounceBetweenLine");
    v1 = line ? line->GetStart() : transform().Position();
    v2 = line ? line->GetEnd() : v1;
    m_fEventTime = MoverContext::GameTime();
    m_fOffset = m_fTOffset;
    m_bIsActive = true;
}

void BounceBetweenLine::OnReset() {
    m_fOffset = m_fTOffset;
    m_fEventTime = MoverContext::GameTime();
}

void BounceBetweenLine::OnFrame() {
    if (!m_bIsActive) return;
    const float now = MoverContext::GameTime();
    const float t = m_fDuration > 0.0f ? (now - m_fEventTime) / m_fDuration + m_fOffset : 1.0f;
    transform().SetPosition(eng::Vec3::Lerp(v1, v2, eng::Clamp01(Easing::EaseInOut(eng::Clamp01(t), m_iEasing))));
    if (t >= 1.0f) {
        std::swap(v1, v2);
        m_fOffset = 0.0f;
        m_fEventTime = now;
    }
}
