#include "Global/Util/Audio/PlaySFXAfterDelay.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/World.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(PlaySFXAfterDelay)

void PlaySFXAfterDelay::OnStart() {
    GAssert::Assert(static_cast<bool>(m_gcAudioSource), "", __LINE__, __func__,
                    "Assets/Scripts/Global/Util/Audio/PlaySFXAfterDelay");
    m_fEventTime = TimerManager::fGameTime() + m_fDelaySeconds;
}

void PlaySFXAfterDelay::OnFrame() {
    if (m_fEventTime < 0.0f) return;
    eng::AudioSource* source = m_gcAudioSource.Get();
    if (!source || TimerManager::fGameTime() < m_fEventTime || source->IsPlaying()) return;
    // Once: a source that falls silent while the game clock stands still must not start again,
    // nor arm a second removal.
    m_fEventTime = -1.0f;
    PlaySoundEffect();
    const eng::AudioClip* clip = source->Clip();
    TimerManager::AddTimer(clip ? static_cast<float>(clip->DurationSeconds()) : 0.0f, this,
                           &PlaySFXAfterDelay::DestroyComponent);
}

void PlaySFXAfterDelay::PlaySoundEffect() {
    if (eng::AudioSource* source = m_gcAudioSource.Get()) source->Play();
}

void PlaySFXAfterDelay::DestroyComponent() {
    if (eng::World::HasCurrent()) eng::World::Current().Destroy(this);
}
