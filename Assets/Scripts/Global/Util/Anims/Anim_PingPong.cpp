#include "Global/Util/Anims/Anim_PingPong.h"

ENG_REGISTER_COMPONENT(Anim_PingPong)

void Anim_PingPong::Describe(eng::Fields<Anim_PingPong>& f) {
    auto base = f.As<Anim_LoopFrames>();
    Anim_LoopFrames::Describe(base);
}

void Anim_PingPong::OnStart() {
    m_iDir = EAnimDirection::_FORWARD;
    Anim_LoopFrames::OnStart();
}

void Anim_PingPong::AdvancePingPong() {
    const int n = FrameCount();
    if (n == 0) return;
    if (m_iDir == EAnimDirection::_FORWARD) {
        if (++m_iCurrentFrame >= n) {
            m_iDir = EAnimDirection::_BACKWARD;
            m_iCurrentFrame = n - 1;
        }
    } else if (--m_iCurrentFrame < 0) {
        m_iDir = EAnimDirection::_FORWARD;
        m_iCurrentFrame = 0;
    }
}

void Anim_PingPong::UpdateAnimFrame() {
    AdvancePingPong();
    ShowFrame();
    ScheduleNextFrame();
}
