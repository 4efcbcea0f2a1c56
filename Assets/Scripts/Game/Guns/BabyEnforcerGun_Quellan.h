#pragma once
// Game A's spark gun: armed by its room instead of at its first activation, silent while the
// player is dead, and put back where it stood at room entry when the player respawns.
#include "Game/Guns/BabyEnforcerGun.h"

class BabyEnforcerGun_Quellan : public BabyEnforcerGun {
public:
    eng::Vec3 m_vInitPosition{};  // recorded at room entry

    void OnRoomEnter() override;
    void OnRoomExit() override;
    void OnPlayerHasDied() override;
    void OnPlayerRespawn() override;

    void OnCreate() override {}
    void OnStart() override {}
    void OnDisable() override;

    static void Describe(eng::Fields<BabyEnforcerGun_Quellan>& f);
};
