#pragma once
// Turns a touch by an enemy or an enemy bullet into a hit on the player. Other hazards (laser
// beams) call DoImpact directly. A hit only marks the player for death; the game mode carries
// the death out after the frame's work, once however many hits arrived.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class PlayerState;

class PlayerHitDetection : public eng::Component {
public:
    eng::Ref<PlayerState> m_gcPlayerState;

    /// A hit: ignored while the player is dead, invulnerable or in god mode.
    void DoImpact();

    void OnCreate() override;
    void OnContactEnter(const eng::Contact& contact) override;

    static void Describe(eng::Fields<PlayerHitDetection>&) {}
};
