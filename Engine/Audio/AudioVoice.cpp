/*
 * Holds a sound's settings and leaves the playing to AudioSystem. Most setters only store a value,
 * which the system reads at Play and in its frame pass. The system sets m_system and m_channel
 * together and clears them together, so a null m_system means no channel is held and Stop, Pause
 * and UnPause do nothing.
 */
#include "Engine/Audio/AudioVoice.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/Transform.h"

namespace eng {

AudioVoice::AudioVoice(AudioVoice&& other) noexcept { MoveFrom(other); }

AudioVoice& AudioVoice::operator=(AudioVoice&& other) noexcept {
    if (this != &other) {
        // Gives back this voice's own channel before MoveFrom overwrites its number.
        Stop();
        MoveFrom(other);
    }
    return *this;
}

void AudioVoice::MoveFrom(AudioVoice& other) {
    m_clip = other.m_clip;
    m_clipSerial = other.m_clipSerial;
    m_group = other.m_group;
    m_volume = other.m_volume;
    m_loop = other.m_loop;
    m_spatialBlend = other.m_spatialBlend;
    m_minDistance = other.m_minDistance;
    m_maxDistance = other.m_maxDistance;
    m_position = other.m_position;
    m_follow = other.m_follow;
    // The source must let go of the channel, or its destructor would stop the sound that now plays
    // here.
    m_system = std::exchange(other.m_system, nullptr);
    m_channel = std::exchange(other.m_channel, -1);
    m_paused = std::exchange(other.m_paused, false);
    if (m_system) m_system->MoveVoice(m_channel, *this);  // the channel now belongs to this voice
}

void AudioVoice::SetClip(const AudioClip* clip) {
    m_clip = clip;
    AudioSystem* system = AudioSystem::Current();
    // A clip set while no system exists gets 0, which matches no system, so StartVoice drops it.
    m_clipSerial = system ? system->Serial() : 0;
}

void AudioVoice::SetVolume(float volume) { m_volume = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f; }

void AudioVoice::SetSpatialBlend(float blend) { m_spatialBlend = blend > 0.0f ? std::min(blend, 1.0f) : 0.0f; }

void AudioVoice::SetDistanceRange(float minDistance, float maxDistance) {
    m_minDistance = minDistance > 0.0f ? minDistance : 0.0f;
    // A maximum below the minimum is raised to it: (10, 4) becomes (10, 10).
    m_maxDistance = maxDistance > m_minDistance ? maxDistance : m_minDistance;
}

Vec3 AudioVoice::Position() const { return m_follow ? m_follow->Position() : m_position; }

void AudioVoice::Play() {
    AudioSystem* system = AudioSystem::Current();
    // Otherwise the new system would take the old system's channel number for one of its own.
    if (m_system && m_system != system) m_system->StopVoice(*this);
    if (system) system->StartVoice(*this);
}

void AudioVoice::Stop() {
    if (m_system) m_system->StopVoice(*this);
}

void AudioVoice::Pause() {
    if (m_system) m_system->PauseVoice(*this);
}

void AudioVoice::UnPause() {
    if (m_system) m_system->UnPauseVoice(*this);
}

bool AudioVoice::IsPlaying() const {
    // Between two frame passes a one-shot may have ended in the mixer already.
    return m_system && !m_paused && m_system->IsVoiceSounding(*this);
}

float AudioVoice::CurrentGain() const { return m_system ? m_system->ChannelGain(m_channel) : 0.0f; }

}  // namespace eng
