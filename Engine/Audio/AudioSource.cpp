#include "Engine/Audio/AudioSource.h"

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/GameObject.h"

namespace eng {

void AudioSource::Describe(Fields<AudioSource>& f) {
    f.Field("clip", &AudioSource::m_clip);
    f.Field("volume", &AudioSource::m_volume, Range(0, 1));
    f.Field("loop", &AudioSource::m_loop);
    f.Field("playOnAwake", &AudioSource::m_playOnAwake);
    f.Field("output", &AudioSource::m_output);
    f.Field("spatialBlend", &AudioSource::m_spatialBlend, Range(0, 1));
    f.Field("minDistance", &AudioSource::m_minDistance, Range(0, 100000));
    f.Field("maxDistance", &AudioSource::m_maxDistance, Range(0, 100000));
    f.Operation("Play", &AudioSource::Play);
    f.Operation("Stop", &AudioSource::Stop);
    f.Operation("Pause", &AudioSource::Pause);
    f.Operation("UnPause", &AudioSource::UnPause);
}

void AudioSource::OnCreate() {
    m_voice.SetVolume(m_volume);
    m_voice.SetLoop(m_loop);
    m_voice.SetGroup(m_output);
    m_voice.SetSpatialBlend(m_spatialBlend);
    m_voice.SetDistanceRange(m_minDistance, m_maxDistance);
    m_voice.FollowTransform(&transform());
    if (m_clipFromRef && !m_clip.Empty()) m_voice.SetClip(m_clip.Get());
}

void AudioSource::OnEnable() {
    if (m_playOnAwake) Play();
}

void AudioSource::OnDisable() { m_voice.Stop(); }

void AudioSource::OnDestroy() { m_voice.Stop(); }

void AudioSource::SetClip(const AudioClip* clip) {
    m_clipFromRef = false;
    m_voice.SetClip(clip);
}

void AudioSource::SetClip(std::string_view name) {
    m_clipFromRef = true;
    m_clip.SetName(std::string(name));
    m_voice.SetClip(m_clip.Get());
}

const AudioClip* AudioSource::Clip() const { return m_voice.Clip(); }

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) return;
    // The voice forgets a clip of an earlier output; the name finds it again in the current one.
    if (m_clipFromRef && !m_clip.Empty()) m_voice.SetClip(m_clip.Get());
    m_voice.Play();
}

void AudioListener::OnEnable() {
    if (AudioSystem* system = AudioSystem::Current()) system->SetListenerTransform(&transform());
}

void AudioListener::OnDisable() {
    AudioSystem* system = AudioSystem::Current();
    if (system && system->ListenerTransform() == &transform()) {
        system->SetListener(transform().Position());  // stay where the listener was last
        system->SetListenerTransform(nullptr);
    }
}

ENG_REGISTER_COMPONENT(AudioSource)
ENG_REGISTER_COMPONENT(AudioListener)

}  // namespace eng
