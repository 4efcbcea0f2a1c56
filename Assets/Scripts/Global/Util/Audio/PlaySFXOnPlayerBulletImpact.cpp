#include "Global/Util/Audio/PlaySFXOnPlayerBulletImpact.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Global/Core/Types.h"

ENG_REGISTER_COMPONENT(PlaySFXOnPlayerBulletImpact)

void PlaySFXOnPlayerBulletImpact::OnContactEnter(const eng::Contact& contact) {
    if (!contact.other || !contact.other->CompareTag(Types::s_sTag_PlayerBullets)) return;
    if (GameAudioManager* audio = GameAudioManager::Current())
        audio->PlayAudioAtLocation(transform().Position(), m_iSFX);
}
