#include "Global/Util/Audio/PlaySFXOnSpawn.h"

#include "Engine/Core/Transform.h"

ENG_REGISTER_COMPONENT(PlaySFXOnSpawn)

void PlaySFXOnSpawn::OnStart() {
    if (GameAudioManager* audio = GameAudioManager::Current())
        audio->PlayAudioAtLocation(transform().Position(), m_iSFX);
}
