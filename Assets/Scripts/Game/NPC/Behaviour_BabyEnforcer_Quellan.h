#pragma once
// Game A's baby enforcer: the same decisions, but it lives in a room. It freezes (and stays
// visible) while the player is dead, returns to its place, and only decides while it is angry;
// until then its pursuit component alone moves it. Its angry charge stays inside the room.
#include "Game/NPC/Behaviour_BabyEnforcer.h"

class Behaviour_BabyEnforcer_Quellan : public Behaviour_BabyEnforcer {
public:
    eng::Ref<eng::Component> m_gcPlayerState;  // taken on room entry

    void OnRoomEnter() override;
    void OnPlayerHasDied() override;
    void OnPlayerRespawn() override;

    void OnStart() override;
    void OnFixedStep() override;

    static void Describe(eng::Fields<Behaviour_BabyEnforcer_Quellan>& f);
};
