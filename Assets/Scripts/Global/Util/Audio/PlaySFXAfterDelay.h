#pragma once
// Plays an audio source a fixed time of game clock after the object first becomes active, then
// removes itself once the clip has had time to finish (a game-clock timer of the clip's length).
// It plays once and arms one removal, also when the game clock is paused while it sounds (the
// removal then waits for the clock). PlaySFXAfterDelayOnce is kept for the scenes that name it.
#include <cstdint>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"

class PlaySFXAfterDelay : public eng::Component {
public:
    float m_fDelaySeconds = 0.5f;
    eng::Ref<eng::AudioSource> m_gcAudioSource;  // set in the scene
    float m_fEventTime = -1.0f;                  // game time at which to play; negative: not armed or done

    void OnStart() override;
    /// The per-frame step.
    void OnFrame() override;

    static void Describe(eng::Fields<PlaySFXAfterDelay>& f) {
        f.Field("m_fDelaySeconds", &PlaySFXAfterDelay::m_fDelaySeconds, eng::Range(0, 100000));
        f.Field("m_gcAudioSource", &PlaySFXAfterDelay::m_gcAudioSource);
    }

protected:
    /// Starts the source.
    virtual void PlaySoundEffect();

private:
    /// The removal timer's callback.
    void DestroyComponent();
};
