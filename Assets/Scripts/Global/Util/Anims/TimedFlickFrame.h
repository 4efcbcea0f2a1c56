#pragma once
// Blinks its sprite to a second frame on its own while its room is active: first after
// m_fInitialDelay, then for m_fFlickDuration every m_fFlickFrameDelay seconds of game time.
#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Render/SpriteField.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Global/Core/Types.h"

class TimedFlickFrame : public eng::Component, public IRoom_EnemyObject {
public:
    float m_fInitialDelay = 1.0f;
    float m_fFlickFrameDelay = 1.0f;
    float m_fFlickDuration = 0.16f;
    const eng::Sprite* m_gcFrame1 = nullptr;
    const eng::Sprite* m_gcFrame2 = nullptr;
    bool m_bIsAnimating = false;
    uint64_t m_iTimerHandle = 0;
    eng::Ref<eng::SpriteRenderer> m_gcRenderer;
    EFlickFrameState m_iState = EFlickFrameState::_FLICK;

    void OnDisable() override { StopAndRewind(); }
    void OnDestroy() override { StopAndRewind(); }

    void OnRoomEnter() override;
    void OnRoomExit() override { SetCanAnimate(false, 0.0f); }
    void OnPlayerHasDied() override { SetCanAnimate(false, 0.0f); }
    void OnPlayerRespawn() override { SetCanAnimate(true, -1.0f); }
    void OnReset() override {}

    static void Describe(eng::Fields<TimedFlickFrame>& f);

protected:
    /// On: the blink starts after fDelayStart (at once when it is not above 0); off: the
    /// pending step is cancelled, the frame on screen stays.
    void SetCanAnimate(bool bState, float fDelayStart);
    void FlickAnim();

private:
    void CancelTimer();
    void StopAndRewind();
};
