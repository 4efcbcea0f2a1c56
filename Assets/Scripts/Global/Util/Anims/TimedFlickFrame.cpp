#include "Global/Util/Anims/TimedFlickFrame.h"

#include <string>

#include "Global/Core/GAssert.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(TimedFlickFrame)

namespace {
constexpr const char* kSource = "Assets/Scripts/Global/Util/Anims/TimedFlickFrame";
}

void TimedFlickFrame::Describe(eng::Fields<TimedFlickFrame>& f) {
    f.Field("m_fInitialDelay", &TimedFlickFrame::m_fInitialDelay, eng::Range(0, 100000));
    f.Field("m_fFlickFrameDelay", &TimedFlickFrame::m_fFlickFrameDelay, eng::Range(0, 100000));
    f.Field("m_fFlickDuration", &TimedFlickFrame::m_fFlickDuration, eng::Range(0, 100000));
    f.Field("m_gcFrame1", &TimedFlickFrame::m_gcFrame1);
    f.Field("m_gcFrame2", &TimedFlickFrame::m_gcFrame2);
}

void TimedFlickFrame::OnRoomEnter() {
    m_gcRenderer = GetComponent<eng::SpriteRenderer>();
    if (!m_gcRenderer)
        GAssert::Assert(false, "No sprite renderer on " + gameObject()->name, __LINE__, __func__, kSource);
    GAssert::Assert(m_gcFrame1 != nullptr, "Component missing animation frames!", __LINE__, __func__, kSource);
    GAssert::Assert(m_gcFrame2 != nullptr, "Component missing animation frames!", __LINE__, __func__, kSource);
    m_bIsAnimating = false;
    m_iState = EFlickFrameState::_FLICK;
    SetCanAnimate(true, m_fInitialDelay);
}

void TimedFlickFrame::SetCanAnimate(bool bState, float fDelayStart) {
    if (!bState) {
        CancelTimer();
        m_bIsAnimating = false;
        return;
    }
    if (m_bIsAnimating) return;
    m_bIsAnimating = true;
    if (fDelayStart <= 0.0f) FlickAnim();
    else m_iTimerHandle = TimerManager::AddTimer(fDelayStart, this, &TimedFlickFrame::FlickAnim);
}

void TimedFlickFrame::FlickAnim() {
    if (!m_bIsAnimating) return;
    eng::SpriteRenderer* r = m_gcRenderer.Get();
    if (m_iState == EFlickFrameState::_FLICK) {
        if (r) r->SetSprite(m_gcFrame2);
        m_iTimerHandle = TimerManager::AddTimer(m_fFlickDuration, this, &TimedFlickFrame::FlickAnim);
        m_iState = EFlickFrameState::_REVERT;
    } else {
        if (r) r->SetSprite(m_gcFrame1);
        m_iTimerHandle =
            TimerManager::AddTimer(m_fFlickFrameDelay - m_fFlickDuration, this, &TimedFlickFrame::FlickAnim);
        m_iState = EFlickFrameState::_FLICK;
    }
}

void TimedFlickFrame::CancelTimer() {
    TimerManager::ClearTimerHandler(m_iTimerHandle, this, &TimedFlickFrame::FlickAnim);
    m_iTimerHandle = 0;
}

void TimedFlickFrame::StopAndRewind() {
    CancelTimer();
    m_bIsAnimating = false;
    m_iState = EFlickFrameState::_FLICK;
}
