#include "Global/Util/Anims/Anim_FlickFrameOnRequest.h"

#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(Anim_FlickFrameOnRequest)

void Anim_FlickFrameOnRequest::Describe(eng::Fields<Anim_FlickFrameOnRequest>& f) {
    f.Field("m_fFlickDuration", &Anim_FlickFrameOnRequest::m_fFlickDuration, eng::Range(0, 100000));
    f.Field("m_gcFrame1", &Anim_FlickFrameOnRequest::m_gcFrame1);
    f.Field("m_gcFrame2", &Anim_FlickFrameOnRequest::m_gcFrame2);
    f.Operation("FlickAnim", &Anim_FlickFrameOnRequest::FlickAnim);
}

void Anim_FlickFrameOnRequest::OnCreate() {
    m_gcRenderer = GetComponent<eng::SpriteRenderer>();
    m_iState = EFlickFrameState::_FLICK;
}

void Anim_FlickFrameOnRequest::FlickAnim() {
    eng::SpriteRenderer* r = m_gcRenderer.Get();
    if (m_iState == EFlickFrameState::_FLICK) {
        if (r) r->SetSprite(m_gcFrame2);
        m_iTimerHandle = TimerManager::AddTimer(m_fFlickDuration, this, &Anim_FlickFrameOnRequest::FlickAnim);
        m_iState = EFlickFrameState::_REVERT;
    } else {
        if (r) r->SetSprite(m_gcFrame1);
        m_iState = EFlickFrameState::_FLICK;
    }
}

void Anim_FlickFrameOnRequest::OnDisable() {
    TimerManager::ClearTimerHandler(m_iTimerHandle, this, &Anim_FlickFrameOnRequest::FlickAnim);
    m_iTimerHandle = 0;
    m_iState = EFlickFrameState::_FLICK;
}
