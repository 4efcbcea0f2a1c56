#pragma once
// Plays a sound through the audio manager, where the object stands, when a player bullet
// hits it (a solid contact with an object tagged "PlayerBullet"); other contacts are silent.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Global/GameAudioManager.h"

class PlaySFXOnPlayerBulletImpact : public eng::Component {
public:
    EGameSFX m_iSFX = EGameSFX::_SFX_NPC_BOUNCE_LOW;

    void OnContactEnter(const eng::Contact& contact) override;

    static void Describe(eng::Fields<PlaySFXOnPlayerBulletImpact>& f) {
        f.Field("m_iSFX", &PlaySFXOnPlayerBulletImpact::m_iSFX);
    }
};
