#include "Global/Util/Anims/Anim_LoopFrames_AnyFPS.h"

ENG_REGISTER_COMPONENT(Anim_LoopFrames_AnyFPS)

void Anim_LoopFrames_AnyFPS::Describe(eng::Fields<Anim_LoopFrames_AnyFPS>& f) {
    auto base = f.As<Anim_LoopFrames>();
    Anim_LoopFrames::Describe(base);
}

void Anim_LoopFrames_AnyFPS::OnFrame() {
    if (FrameCount() == 0) return;
    m_iCurrentFrame = (m_iCurrentFrame + 1) % FrameCount();
    ShowFrame();
}
