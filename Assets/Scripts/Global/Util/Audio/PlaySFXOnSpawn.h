#pragma once
// Plays a sound through the audio manager once, where the object stands when it first
// becomes active (a missile's launch, a spawn-in puff).
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Global/GameAudioManager.h"

class PlaySFXOnSpawn : public eng::Component {
public:
    EGameSFX m_iSFX = EGameSFX::_SFX_CRUISE_MISSILE;

    void OnStart() override;

    static void Describe(eng::Fields<PlaySFXOnSpawn>& f) { f.Field("m_iSFX", &PlaySFXOnSpawn::m_iSFX); }
};
