#pragma once
// A sound source without a scene object: a clip, its settings and, while it sounds, one mixer
// channel. AudioSource (the component) is a voice plus scene fields; code that keeps its own
// players can hold voices directly.
//
// The channel is taken by Play and given back when the sound stops or ends (found by the
// AudioSystem's frame pass), so idle voices cost nothing. Volume, group, spatial settings and
// position are heard from the next frame pass (and at once by Play); loop and clip take effect
// at the next Play. No pitch: SDL_mixer cannot resample a playing channel, and nothing here
// needs it.
//
// Voices play on AudioSystem::Current(). With no system, Play does nothing. A voice may outlive
// its system (it then simply stops).
#include <cstdint>

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Math.h"

namespace eng {

class AudioClip;
class AudioSystem;
class Transform;

class AudioVoice {
public:
    AudioVoice() = default;
    ~AudioVoice() { Stop(); }
    AudioVoice(AudioVoice&& other) noexcept;
    AudioVoice& operator=(AudioVoice&& other) noexcept;
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    /// The clip must come from the current AudioSystem (LoadClip or AudioClipRef::Get).
    void SetClip(const AudioClip* clip);
    const AudioClip* Clip() const { return m_clip; }
    void SetGroup(AudioGroup group) { m_group = group; }
    AudioGroup Group() const { return m_group; }
    /// 0..1, clamped (NaN reads as 0).
    void SetVolume(float volume);
    float Volume() const { return m_volume; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool Loop() const { return m_loop; }
    /// 0 = flat (2D), 1 = fully positional; clamped.
    void SetSpatialBlend(float blend);
    float SpatialBlend() const { return m_spatialBlend; }
    /// Linear roll-off from full gain at `minDistance` to silence at `maxDistance`.
    void SetDistanceRange(float minDistance, float maxDistance);
    float MinDistance() const { return m_minDistance; }
    float MaxDistance() const { return m_maxDistance; }
    /// A fixed world position (used while no transform is followed).
    void SetPosition(Vec3 position) { m_position = position; }
    /// Takes the position from `transform` at every frame pass; nullptr goes back to the fixed
    /// position. The transform must outlive the voice's playing (AudioSource owns both).
    void FollowTransform(const Transform* transform) { m_follow = transform; }
    Vec3 Position() const;

    /// Starts the clip from its beginning, cutting off what this voice was playing. Without a
    /// clip nothing starts and what played stops; with no system or no free channel nothing
    /// starts.
    void Play();
    /// Stops at once and gives the channel back.
    void Stop();
    void Pause();
    void UnPause();
    /// Holding a channel whose sound has neither ended nor been paused.
    bool IsPlaying() const;
    bool IsPaused() const { return m_channel >= 0 && m_paused; }
    /// The mixer channel it plays on (-1 when silent).
    int Channel() const { return m_channel; }
    /// The gain last sent to its channel: master x group x volume x roll-off (0 when silent).
    float CurrentGain() const;

private:
    friend class AudioSystem;
    void MoveFrom(AudioVoice& other);

    const AudioClip* m_clip = nullptr;
    uint64_t m_clipSerial = 0;  // the system the clip belongs to
    AudioGroup m_group = AudioGroup::SFX;
    float m_volume = 1.0f;
    bool m_loop = false;
    float m_spatialBlend = 0.0f;
    float m_minDistance = 1.0f;
    float m_maxDistance = 500.0f;
    Vec3 m_position{};
    const Transform* m_follow = nullptr;

    // While sounding: the system and channel it holds.
    AudioSystem* m_system = nullptr;
    int m_channel = -1;
    bool m_paused = false;
};

}  // namespace eng
