#include "Game/Guns/CircularShotGun.h"

#include <cmath>

ENG_REGISTER_COMPONENT(CircularShotGun)

void CircularShotGun::Describe(eng::Fields<CircularShotGun>& f) {
    auto base = f.As<GunBase>();
    GunBase::Describe(base);
    f.Field("m_iBulletsPerShot", &CircularShotGun::m_iBulletsPerShot, eng::Range(1, 360));
}

// The pool of an earlier visit is reused: bullets in flight keep flying.
void CircularShotGun::OnRoomEnter() {
    if (!m_bSetup) OnInit();
    m_bCanFire = true;
}

void CircularShotGun::OnPlayerHasDied() { m_bCanFire = false; }

void CircularShotGun::OnPlayerRespawn() { m_bCanFire = true; }

eng::Vec2 CircularShotGun::RingDirection(int32_t i, int32_t n) {
    const int32_t iStep = 360 / n;  // whole degrees: 7 bullets leave a wider gap before the first
    const float fRad = static_cast<float>(iStep * i) * eng::kDeg2Rad;
    return {std::sin(fRad), std::cos(fRad)};
}

void CircularShotGun::Fire() {
    if (!m_bCanFire || m_iBulletsPerShot <= 0) return;
    for (int32_t i = 0; i < m_iBulletsPerShot; ++i) {
        m_vFireDirection = RingDirection(i, m_iBulletsPerShot);
        const eng::Vec3 vMuzzle =
            GunPosition() + eng::Vec3{m_vFireDirection.x, m_vFireDirection.y, 0.0f} * m_fBulletSpawnOffset;
        LaunchNextBullet(vMuzzle, m_vFireDirection);
    }
}
