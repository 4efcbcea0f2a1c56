#include "Engine/Audio/AudioVoice.h"

#include <algorithm>
#include <utility>

#include "Engine/Audio/AudioSystem.h"

namespace eng {

AudioVoice::AudioVoice(AudioVoice&& other) noexcept
    : m_system(std::exchange(other.m_system, nullptr)), m_channel(std::exchange(other.m_channel, -1)) {}

AudioVoice& AudioVoice::operator=(AudioVoice&& other) noexcept {
    if (this != &other) {
        Release();
        m_system = std::exchange(other.m_system, nullptr);
        m_channel = std::exchange(other.m_channel, -1);
    }
    return *this;
}

void AudioVoice::Release() {
    if (!m_system) return;
    m_system->ReleaseChannel(m_channel);
    m_system = nullptr;
    m_channel = -1;
}

// Every setting lives in the system's channel record, so that Update walks one array.
void AudioVoice::SetClip(const AudioClip* clip) { if (m_system) m_system->At(m_channel).clip = clip; }
const AudioClip* AudioVoice::Clip() const { return m_system ? m_system->At(m_channel).clip : nullptr; }
void AudioVoice::SetGroup(AudioGroup group) { if (m_system) m_system->At(m_channel).group = group; }
AudioGroup AudioVoice::Group() const { return m_system ? m_system->At(m_channel).group : AudioGroup::SFX; }
float AudioVoice::Volume() const { return m_system ? m_system->At(m_channel).volume : 0.0f; }
void AudioVoice::SetLoop(bool loop) { if (m_system) m_system->At(m_channel).loop = loop; }
bool AudioVoice::Loop() const { return m_system && m_system->At(m_channel).loop; }
float AudioVoice::SpatialBlend() const { return m_system ? m_system->At(m_channel).spatialBlend : 0.0f; }
float AudioVoice::MinDistance() const { return m_system ? m_system->At(m_channel).minDistance : 0.0f; }
float AudioVoice::MaxDistance() const { return m_system ? m_system->At(m_channel).maxDistance : 0.0f; }
void AudioVoice::SetPosition(Vec3 position) { if (m_system) m_system->At(m_channel).position = position; }
Vec3 AudioVoice::Position() const { return m_system ? m_system->At(m_channel).position : Vec3{}; }
bool AudioVoice::IsPaused() const { return m_system && m_system->At(m_channel).paused; }
float AudioVoice::CurrentGain() const { return m_system ? m_system->At(m_channel).gain : 0.0f; }

void AudioVoice::SetVolume(float volume) {
    if (m_system) m_system->At(m_channel).volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioVoice::SetSpatialBlend(float blend) {
    if (m_system) m_system->At(m_channel).spatialBlend = std::clamp(blend, 0.0f, 1.0f);
}

void AudioVoice::SetDistanceRange(float minDistance, float maxDistance) {
    if (!m_system) return;
    auto& channel = m_system->At(m_channel);
    channel.minDistance = std::max(0.0f, minDistance);
    channel.maxDistance = std::max(channel.minDistance, maxDistance);
}

void AudioVoice::Play() { if (m_system) m_system->Play(m_channel); }
void AudioVoice::Stop() { if (m_system) m_system->Stop(m_channel); }
void AudioVoice::Pause() { if (m_system) m_system->Pause(m_channel); }
void AudioVoice::UnPause() { if (m_system) m_system->UnPause(m_channel); }

bool AudioVoice::IsPlaying() const {
    if (!m_system) return false;
    const auto& channel = m_system->At(m_channel);
    // Between two Updates a one-shot may have ended in the mixer already.
    return channel.sounding && !channel.paused && m_system->m_backend->IsSounding(m_channel);
}

}  // namespace eng
