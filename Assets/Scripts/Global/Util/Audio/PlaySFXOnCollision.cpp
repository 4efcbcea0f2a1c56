#include "Global/Util/Audio/PlaySFXOnCollision.h"

#include "Engine/Core/Transform.h"

ENG_REGISTER_COMPONENT(PlaySFXOnCollision)

void PlaySFXOnCollision::OnContactEnter(const eng::Contact&) {
    if (GameAudioManager* audio = GameAudioManager::Current())
        audio->PlayAudioAtLocation(transform().Position(), m_iSFX);
}
