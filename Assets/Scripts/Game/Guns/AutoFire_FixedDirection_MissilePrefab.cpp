#include "Game/Guns/AutoFire_FixedDirection_MissilePrefab.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Game/NPC/EnemyContext.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(AutoFire_FixedDirection_MissilePrefab)

void AutoFire_FixedDirection_MissilePrefab::Describe(eng::Fields<AutoFire_FixedDirection_MissilePrefab>& f) {
    auto base = f.As<AutoFire_FixedDirection>();
    AutoFire_FixedDirection::Describe(base);
    f.Field("m_vSpawnPosition", &AutoFire_FixedDirection_MissilePrefab::m_vSpawnPosition, eng::Range(-10000, 10000));
    f.Field("m_iAmmunition", &AutoFire_FixedDirection_MissilePrefab::m_iAmmunition, eng::Range(0, 10000));
}

float AutoFire_FixedDirection_MissilePrefab::LaunchAngleDegrees(eng::Vec3 s) {
    return std::atan2(-s.y, -s.x) * eng::kRad2Deg + 90.0f;
}

// Every launch is a fresh missile, so the launcher keeps no pool of parked copies.
void AutoFire_FixedDirection_MissilePrefab::OnRoomEnter() {
    m_bSetup = true;
    SetCanFire(true, m_fInitialFireDelay, true);
    TakeFlickAnimation();
}

void AutoFire_FixedDirection_MissilePrefab::OnRoomExit() {
    SetCanFire(false, -1.0f, true);
    OnDeInit();
}

void AutoFire_FixedDirection_MissilePrefab::OnPlayerHasDied() { SetCanFire(false, -1.0f, true); }

void AutoFire_FixedDirection_MissilePrefab::OnPlayerRespawn() { SetCanFire(true, m_fInitialFireDelay, true); }

void AutoFire_FixedDirection_MissilePrefab::Fire() {
    if (!m_bCanFire || m_iAmmunition == 0) return;
    const eng::Vec3 vGun = transform().Position();
    eng::Instantiate(m_BulletPrefab, vGun + m_vSpawnPosition,
                     eng::Quat::FromZDegrees(LaunchAngleDegrees(m_vSpawnPosition)));
    EnemyContext::PlaySfxAt(vGun, EGameSFX::_SFX_MISSLE_TAKEOFF);
    m_iAmmunition -= 1;
    m_iTimerHandle = TimerManager::AddTimer(m_fFiringPauseSeconds, this, &GunBase::Fire);
    FlickAnimation();
}
