#pragma once
// Plays a sound through the audio manager, where the object stands, on every contact with
// a solid body, whatever it is. The manager's once-per-frame rule keeps a burst of hits to one
// start.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Global/GameAudioManager.h"

class PlaySFXOnCollision : public eng::Component {
public:
    EGameSFX m_iSFX = EGameSFX::_SFX_NPC_BOUNCE_LOW;

    void OnContactEnter(const eng::Contact& contact) override;

    static void Describe(eng::Fields<PlaySFXOnCollision>& f) { f.Field("m_iSFX", &PlaySFXOnCollision::m_iSFX); }
};
