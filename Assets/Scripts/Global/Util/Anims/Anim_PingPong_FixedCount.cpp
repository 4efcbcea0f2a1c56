#include "Global/Util/Anims/Anim_PingPong_FixedCount.h"

ENG_REGISTER_COMPONENT(Anim_PingPong_FixedCount)

void Anim_PingPong_FixedCount::Describe(eng::Fields<Anim_PingPong_FixedCount>& f) {
    auto base = f.As<Anim_PingPong>();
    Anim_PingPong::Describe(base);
    f.Field("m_iLoopCount", &Anim_PingPong_FixedCount::m_iLoopCount, eng::Range(0, 10000));
}

void Anim_PingPong_FixedCount::StartAnimation() {
    m_iAnimCount = 0;
    m_iTimerHandle = 0;
    m_iDir = EAnimDirection::_FORWARD;
    m_gcRenderer = GetComponent<eng::SpriteRenderer>();
}

void Anim_PingPong_FixedCount::OnFixedStep() {
    AdvancePingPong();
    ShowFrame();
    ++m_iAnimCount;
    if (m_iAnimCount >= m_iLoopCount * FrameCount() * 2) {
        StopAnimation();
        gameObject()->SetActive(false);
    }
}
