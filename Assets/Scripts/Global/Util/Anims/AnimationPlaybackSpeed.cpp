#include "Global/Util/Anims/AnimationPlaybackSpeed.h"

#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(AnimationPlaybackSpeed)

void AnimationPlaybackSpeed::OnStart() {
    for (const auto& c : gameObject()->Components())
        if (auto* playback = dynamic_cast<IAnimationPlayback*>(c.get())) {
            m_gcAnimation = playback;
            m_gcAnimationComponent = c.get();
            return;
        }
}

void AnimationPlaybackSpeed::OnFrame() {
    if (m_gcAnimation && m_gcAnimationComponent) m_gcAnimation->SetPlaybackSpeed(TimerManager::fGameDeltaScale());
}
