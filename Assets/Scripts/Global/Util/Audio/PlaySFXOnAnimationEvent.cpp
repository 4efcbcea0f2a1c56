#include "Global/Util/Audio/PlaySFXOnAnimationEvent.h"

#include <string>

#include "Engine/Core/GameObject.h"
#include "Global/Core/GAssert.h"

ENG_REGISTER_COMPONENT(PlaySFXOnAnimationEvent)

void PlaySFXOnAnimationEvent::OnCreate() {
    m_gcAudio = GetComponent<eng::AudioSource>();
    if (!m_gcAudio)
        GAssert::Assert(false, "PlaySFXOnAnimationEvent: no audio source on " + gameObject()->name, __LINE__, __func__,
                        "Assets/Scripts/Global/Util/Audio/PlaySFXOnAnimationEvent");
}

void PlaySFXOnAnimationEvent::OnAnimationEvent() {
    if (eng::AudioSource* source = m_gcAudio.Get()) source->Play();
}
