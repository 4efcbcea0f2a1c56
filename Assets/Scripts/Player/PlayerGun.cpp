#include "Player/PlayerGun.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Global/GameContext.h"
#include "Player/PlayerState.h"

ENG_REGISTER_COMPONENT(PlayerGun)

void PlayerGun::Describe(eng::Fields<PlayerGun>& f) {
    auto base = f.As<GunBase>();
    GunBase::Describe(base);
}

void PlayerGun::OnCreate() {
    GunBase::OnCreate();
    OnInit();
}

void PlayerGun::OnStart() {
    // The game instance's player, else the one this gun sits under.
    const IGameServices* game = GameContext::Get().services;
    PlayerState* ps = game ? game->GetPlayerState() : nullptr;
    m_gcPlayerState = ps ? ps : gameObject()->GetComponentInParent<PlayerState>();
}

eng::Vec2 PlayerGun::SnapToEightDirections(eng::Vec2 vDir) {
    const eng::Vec2 n = vDir.Normalized();
    // nearbyint rounds halves to the even neighbour: 0.5 -> 0, -0.5 -> 0, 1.5 -> 2.
    return {std::nearbyint(n.x) + 0.0f, std::nearbyint(n.y) + 0.0f};
}

void PlayerGun::UpdateFireDirection(eng::Vec2 vDir) { m_vFireDirection = SnapToEightDirections(vDir); }

eng::Vec2 PlayerGun::SidewaysAxis(eng::Vec2 vFire) {
    eng::Vec2 axis{vFire.y, -vFire.x};
    if (axis.x < 0.0f) axis = -axis;
    if (std::fabs(axis.x) < 1e-6f) return {0.0f, 1.0f};  // straight left or right (or no aim)
    return axis.Normalized();
}

eng::Vec3 PlayerGun::ShotOrigin() const {
    return gameObject()->transform().Position() +
           eng::Vec3{m_vFireDirection.x, m_vFireDirection.y, 0.0f} * m_fBulletSpawnOffset;
}

void PlayerGun::WearMultiplier(int32_t iBullets) {
    m_iBulletCount += iBullets;
    if (m_iBulletCount > Types::s_iPLAYER_BulletPerMultiplier) {
        if (PlayerState* ps = m_gcPlayerState.Get()) ps->DecMultiplier(1);
        m_iBulletCount = 0;  // not the remainder
    }
}

void PlayerGun::FireBullets() { LaunchNextBullet(ShotOrigin() + m_vGunPositionOffset, m_vFireDirection); }

void PlayerGun::Fire() {
    if (!m_bCanFire) return;
    WearMultiplier(BulletsPerShot());
    FireBullets();
    ArmNextShot();
}
