#pragma once
// A pick-up in a room or the arena: it drifts towards the ship (its AttractToPlayer) and, once
// within m_fPickupDistance, gives what its action names through the giver components beside
// it. Given: the collection sound and effect, then the pick-up is gone. Not given (scoring
// locked, no player): the pick-up is gone silently. Either way it never lingers at the ship.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Data/Template.h"
#include "Global/Core/Types.h"
#include "Global/GameAudioManager.h"

class AttractToPlayer;

class PlayerPickupAction : public eng::Component {
public:
    EPlayerPickupAction m_iTriggerAction = EPlayerPickupAction::_NOTHING;
    float m_fPickupDistance = 0.04f;
    EGameSFX m_iAudio = EGameSFX::_SFX_COLLECT_MULTIPLIER;
    eng::Prefab m_goPickupEffect;
    eng::Ref<AttractToPlayer> m_gcPlayerAttractor;

    void OnStart() override;
    /// Back from its template's pool: not collected yet.
    void OnReuse() override {
        m_gcPlayerAttractor = {};
        m_bCollected = false;
    }
    void OnFrame() override;
    /// Gives by the action; true when the pick-up counts as collected.
    bool Give();
    /// Give, then sound and effect when given, then the pick-up is destroyed.
    void Collect();

    static void Describe(eng::Fields<PlayerPickupAction>& f);

private:
    bool m_bCollected = false;
};
