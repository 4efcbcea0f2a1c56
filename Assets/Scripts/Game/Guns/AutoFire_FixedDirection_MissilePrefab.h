#pragma once
// A missile launcher with limited ammunition: each firing pause it launches one fresh missile
// (whose template carries its own movement) from a point beside the gun, turned so that a
// missile launched from straight above stands upright. It pauses while the player is dead and
// keeps its count; nothing refills it.
#include <cstdint>

#include "Game/Guns/AutoFire_FixedDirection.h"

class AutoFire_FixedDirection_MissilePrefab : public AutoFire_FixedDirection {
public:
    // ---- set by the template -----------------------------------------------------------------
    eng::Vec3 m_vSpawnPosition{};  // launch point relative to the gun
    uint32_t m_iAmmunition = 15;

    void OnRoomEnter() override;
    void OnRoomExit() override;
    void OnPlayerHasDied() override;
    void OnPlayerRespawn() override;
    void Fire() override;

    /// Rotation about the screen axis of a missile launched from offset s: atan2(-s.y, -s.x) + 90.
    static float LaunchAngleDegrees(eng::Vec3 s);

    static void Describe(eng::Fields<AutoFire_FixedDirection_MissilePrefab>& f);
};
