#pragma once
// Plays the object's own audio source when an animation clip reaches a frame marked with the
// "OnAnimationEvent" event. The clip, mixer group and spatial settings are the source's, set in
// the scene.
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"

class PlaySFXOnAnimationEvent : public eng::Component {
public:
    eng::Ref<eng::AudioSource> m_gcAudio;  // found on the same object when created

    void OnCreate() override;
    /// Called by the animation event; starts the source from the beginning.
    void OnAnimationEvent();

    static void Describe(eng::Fields<PlaySFXOnAnimationEvent>& f) {
        f.Operation("OnAnimationEvent", &PlaySFXOnAnimationEvent::OnAnimationEvent);
    }
};
