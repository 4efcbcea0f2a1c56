#pragma once
// A sound source: one mixer channel held for as long as the voice lives, with its clip, group,
// volume, loop and placement. Scene components and the game's effect pool each own voices; the
// AudioSystem works out every playing voice's gain once a frame.
//
// Volume, spatial blend, distances and position are heard from the next AudioSystem::Update (and
// at once by Play); loop and clip take effect at the next Play. No pitch control (see
// SdlMixerBackend). A voice must not outlive its AudioSystem. An empty voice (default-made or
// moved from) ignores every call.
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Math.h"

namespace eng {

class AudioClip;
class AudioSystem;

class AudioVoice {
public:
    AudioVoice() = default;
    ~AudioVoice() { Release(); }
    AudioVoice(AudioVoice&& other) noexcept;
    AudioVoice& operator=(AudioVoice&& other) noexcept;
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    bool IsValid() const { return m_system != nullptr; }
    /// The mixer channel it plays on (-1 when empty).
    int Channel() const { return m_channel; }
    /// Stops the sound and gives the channel back.
    void Release();

    void SetClip(const AudioClip* clip);
    const AudioClip* Clip() const;
    void SetGroup(AudioGroup group);
    AudioGroup Group() const;
    /// 0..1, clamped.
    void SetVolume(float volume);
    float Volume() const;
    void SetLoop(bool loop);
    bool Loop() const;
    /// 0 = flat (2D), 1 = fully positional (3D); clamped.
    void SetSpatialBlend(float blend);
    float SpatialBlend() const;
    /// Linear roll-off from full gain at `minDistance` to silence at `maxDistance`.
    void SetDistanceRange(float minDistance, float maxDistance);
    float MinDistance() const;
    float MaxDistance() const;
    void SetPosition(Vec3 position);
    Vec3 Position() const;

    /// Starts the clip from its beginning, cutting off what this voice was playing. Without a
    /// clip nothing starts.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// Sounding and not paused.
    bool IsPlaying() const;
    bool IsPaused() const;
    /// The gain last sent to the channel: group x volume x roll-off.
    float CurrentGain() const;

private:
    friend class AudioSystem;
    AudioVoice(AudioSystem* system, int channel) : m_system(system), m_channel(channel) {}

    AudioSystem* m_system = nullptr;
    int m_channel = -1;
};

}  // namespace eng
