#include "Global/Util/Anims/Anim_LoopFrames.h"

#include "Global/Core/GAssert.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(Anim_LoopFrames)

void Anim_LoopFrames::Describe(eng::Fields<Anim_LoopFrames>& f) {
    f.Field("m_aAnimationFrames", &Anim_LoopFrames::m_aAnimationFrames);
    f.Field("m_fFPS", &Anim_LoopFrames::m_fFPS, eng::Range(0, 240));
    f.Field("m_bAutoStart", &Anim_LoopFrames::m_bAutoStart);
    f.Operation("StartAnimation", &Anim_LoopFrames::StartAnimation);
    f.Operation("StopAnimation", &Anim_LoopFrames::StopAnimation);
}

void Anim_LoopFrames::OnCreate() {
    // Ready before the first frame step too: a launcher may start the animation at once.
    m_gcRenderer = GetComponent<eng::SpriteRenderer>();
    GAssert::Assert(m_fFPS > 0.0f, "Animation needs a frame rate above 0!", __LINE__, __func__,
                    "Assets/Scripts/Global/Util/Anims/Anim_LoopFrames");
    m_fDeltaFPS = m_fFPS > 0.0f ? 1.0f / m_fFPS : 0.1f;
}

void Anim_LoopFrames::OnStart() {
    m_iTimerHandle = 0;
    m_fDeltaFPS = m_fFPS > 0.0f ? 1.0f / m_fFPS : 0.1f;
    m_gcRenderer = GetComponent<eng::SpriteRenderer>();
    if (m_bAutoStart) StartAnimation();
}

void Anim_LoopFrames::OnReuse() {
    // Back from its template's pool: from the first frame again, on one timer chain.
    StopAnimation();
    m_iCurrentFrame = 0;
}

void Anim_LoopFrames::StartAnimation() {
    if (m_iTimerHandle == 0) UpdateAnimFrame();
}

void Anim_LoopFrames::StopAnimation() {
    if (m_iTimerHandle != 0) TimerManager::ClearTimerHandler(m_iTimerHandle, this, &Anim_LoopFrames::UpdateAnimFrame);
    m_iTimerHandle = 0;
}

void Anim_LoopFrames::SetAnimFrames(const std::vector<const eng::Sprite*>& aAnimFrames) {
    m_aAnimationFrames = aAnimFrames;
    if (m_iCurrentFrame >= FrameCount()) m_iCurrentFrame = 0;
}

void Anim_LoopFrames::ShowFrame() {
    if (m_iCurrentFrame < 0 || m_iCurrentFrame >= FrameCount()) return;
    if (eng::SpriteRenderer* r = m_gcRenderer.Get())
        r->SetSprite(m_aAnimationFrames[static_cast<size_t>(m_iCurrentFrame)]);
}

void Anim_LoopFrames::ScheduleNextFrame() {
    m_iTimerHandle = TimerManager::AddTimer(m_fDeltaFPS, this, &Anim_LoopFrames::UpdateAnimFrame);
}

void Anim_LoopFrames::UpdateAnimFrame() {
    if (FrameCount() > 0) {
        m_iCurrentFrame = (m_iCurrentFrame + 1) % FrameCount();
        ShowFrame();
    }
    ScheduleNextFrame();
}
