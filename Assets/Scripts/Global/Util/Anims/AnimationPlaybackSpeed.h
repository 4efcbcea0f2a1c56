#pragma once
// Runs keyframed (animator-driven) animation at the game clock's speed, so it freezes with
// the game and slows with it. Each frame it hands the game time scale to the first
// component on its object that plays such animation.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

/// What an animator offers this bridge: a playback speed, 1 = normal.
class IAnimationPlayback {
public:
    virtual ~IAnimationPlayback() = default;
    virtual void SetPlaybackSpeed(float fSpeed) = 0;
};

class AnimationPlaybackSpeed : public eng::Component {
public:
    IAnimationPlayback* m_gcAnimation = nullptr;  // found when it first becomes active

    void OnStart() override;
    void OnFrame() override;

private:
    eng::Ref<eng::Component> m_gcAnimationComponent;  // keeps m_gcAnimation checked
};
