#pragma once
// Cycles a sprite renderer through a list of frames on game-clock timers, so the animation
// stands still while the game is paused. Stopping keeps the frame on screen and the index,
// so a restart carries on from there; the first frame shown after a start is the next one.
#include <cstdint>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Render/SpriteField.h"
#include "Engine/Render/SpriteRenderer.h"

class Anim_LoopFrames : public eng::Component {
public:
    std::vector<const eng::Sprite*> m_aAnimationFrames;
    float m_fFPS = 10.0f;
    bool m_bAutoStart = false;
    uint64_t m_iTimerHandle = 0;  // pending frame timer, 0 when none
    int m_iCurrentFrame = 0;
    eng::Ref<eng::SpriteRenderer> m_gcRenderer;
    float m_fDeltaFPS = 0.1f;

    void OnCreate() override;
    void OnStart() override;
    void OnReuse() override;
    void OnDisable() override { StopAnimation(); }
    void OnDestroy() override { StopAnimation(); }

    virtual void StartAnimation();
    virtual void StopAnimation();
    /// Replaces the frames; the index is kept when it still names a frame.
    void SetAnimFrames(const std::vector<const eng::Sprite*>& aAnimFrames);
    bool IsAnimating() const { return m_iTimerHandle != 0; }

    static void Describe(eng::Fields<Anim_LoopFrames>& f);

protected:
    /// Next frame, shown, and the timer for the one after. Also the timer callback.
    virtual void UpdateAnimFrame();
    void ShowFrame();
    void ScheduleNextFrame();
    int FrameCount() const { return static_cast<int>(m_aAnimationFrames.size()); }
};
