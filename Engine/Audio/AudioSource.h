#pragma once
// A sound attached to a scene object: an AudioVoice that follows the object's transform, with
// its settings loadable from the scene.
//
//   { "type": "AudioSource", "clip": "sfx/door_shut", "volume": 0.8, "loop": false,
//     "playOnAwake": false, "output": "SFX", "spatialBlend": 0.5,
//     "minDistance": 0.1, "maxDistance": 1.5 }
//
// Every key is optional; the defaults are those below. Play starts from the beginning (cutting
// off what the source played); disabling the component, deactivating its object or destroying
// it stops the sound. A disabled or inactive source does not start. Changes of volume, group,
// spatial settings and position are heard from the next audio frame pass; pitch is not offered.
#include <string_view>

#include "Engine/Audio/AudioFields.h"
#include "Engine/Audio/AudioVoice.h"
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

namespace eng {

class AudioSource : public Component {
public:
    /// The clip to play. The pointer form is the one for steady play (no lookup, no allocation);
    /// the name form loads through AudioSystem::Current() (cached after the first time).
    void SetClip(const AudioClip* clip);
    void SetClip(std::string_view name);
    const AudioClip* Clip() const;

    void SetVolume(float volume) { m_voice.SetVolume(volume); }
    float Volume() const { return m_voice.Volume(); }
    void SetLoop(bool loop) { m_voice.SetLoop(loop); }
    bool Loop() const { return m_voice.Loop(); }
    void SetOutputGroup(AudioGroup group) { m_voice.SetGroup(group); }
    AudioGroup OutputGroup() const { return m_voice.Group(); }
    void SetSpatialBlend(float blend) { m_voice.SetSpatialBlend(blend); }
    float SpatialBlend() const { return m_voice.SpatialBlend(); }
    void SetDistanceRange(float minDistance, float maxDistance) { m_voice.SetDistanceRange(minDistance, maxDistance); }
    float MinDistance() const { return m_voice.MinDistance(); }
    float MaxDistance() const { return m_voice.MaxDistance(); }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
    bool PlayOnAwake() const { return m_playOnAwake; }

    void Play();
    void Stop() { m_voice.Stop(); }
    void Pause() { m_voice.Pause(); }
    void UnPause() { m_voice.UnPause(); }
    bool IsPlaying() const { return m_voice.IsPlaying(); }
    bool IsPaused() const { return m_voice.IsPaused(); }
    /// The gain its channel plays at (0 when silent).
    float CurrentGain() const { return m_voice.CurrentGain(); }
    const AudioVoice& Voice() const { return m_voice; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(Fields<AudioSource>& f);

private:
    // What the file set; copied into the voice when the component is created.
    AudioClipRef m_clip;
    float m_volume = 1.0f;
    bool m_loop = false;
    bool m_playOnAwake = false;
    AudioGroup m_output = AudioGroup::SFX;
    float m_spatialBlend = 0.0f;
    float m_minDistance = 1.0f;
    float m_maxDistance = 500.0f;

    bool m_clipFromRef = true;  // false once a clip was given as a pointer
    AudioVoice m_voice;
};

/// Marks where sound is heard from: the AudioSystem follows this object's transform while the
/// component is enabled (the game puts it on the camera). The last one enabled wins.
class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
