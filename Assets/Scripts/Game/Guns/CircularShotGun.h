#pragma once
// A radial gun: each call to Fire sends one ring of bullets, the first straight up and the
// rest clockwise. It arms no timer; its usual caller is FireGunOnPlayerBulletImpact, so it
// answers each player hit with a burst.
#include <cstdint>

#include "Game/Guns/GunBase.h"

class CircularShotGun : public GunBase {
public:
    int32_t m_iBulletsPerShot = 8;

    void OnRoomEnter() override;
    void OnPlayerHasDied() override;
    void OnPlayerRespawn() override;
    void Fire() override;

    /// Direction of bullet i of a ring of n: whole-degree steps of 360 / n, clockwise from up.
    static eng::Vec2 RingDirection(int32_t i, int32_t n);

    static void Describe(eng::Fields<CircularShotGun>& f);
};
