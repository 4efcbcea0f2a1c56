#include "Game/Guns/TrackingEmplacement.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Random.h"
#include "Engine/Core/World.h"
#include "Game/NPC/EnemyContext.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(TrackingEmplacement)

void TrackingEmplacement::Describe(eng::Fields<TrackingEmplacement>& f) {
    auto base = f.As<GunBase>();
    GunBase::Describe(base);
    f.Field("m_goGun", &TrackingEmplacement::m_goGun);
    f.Field("m_goGunTurret", &TrackingEmplacement::m_goGunTurret);
    f.Field("m_fTrackingRotationDegrees", &TrackingEmplacement::m_fTrackingRotationDegrees);
    f.Field("m_fTurrentVertOffset", &TrackingEmplacement::m_fTurrentVertOffset, eng::Range(-1000, 1000));
    f.Field("m_fTurrentDistance", &TrackingEmplacement::m_fTurrentDistance, eng::Range(-1000, 1000));
    f.Field("m_bInverted", &TrackingEmplacement::m_bInverted);
    f.Field("m_bRandomiseInit", &TrackingEmplacement::m_bRandomiseInit);
}

float TrackingEmplacement::AimFor(float fAngle, float fLastAim, bool bInverted, float fHalfArc) {
    if (!bInverted && fAngle < 0.0f) return fLastAim;
    if (bInverted && fAngle > 0.0f) return fLastAim;
    const float fCentre = bInverted ? -90.0f : 90.0f;
    return std::clamp(fAngle, fCentre - fHalfArc, fCentre + fHalfArc);
}

float TrackingEmplacement::FirstShotDelay() const {
    return m_bRandomiseInit ? 1.0f + eng::Random::Global().Range(0.0f, 1.5f) : 1.0f;
}

void TrackingEmplacement::ShutDown() {
    SetCanFire(false, -1.0f, true);
    if (eng::GameObject* turret = m_goGunTurret.Get(); turret && eng::World::HasCurrent())
        eng::World::Current().Destroy(turret);
    SetEnabled(false);
}

void TrackingEmplacement::OnRoomEnter() {
    if (!m_goGun) {
        ShutDown();
        return;
    }
    if (m_bSetup) OnDeInit();
    OnInit();
    m_goPlayerObject = EnemyContext::PlayerObject();
    GAssert::Assert(static_cast<bool>(m_goPlayerObject), "Tracking gun unable to get player object from GameInstance!");
    const eng::Vec3 vPos = transform().Position();
    m_vTurrentPositionOffset = {vPos.x, vPos.y + m_fTurrentVertOffset, vPos.z};
    m_vGunPositionOffset.y = m_fTurrentVertOffset;
    m_fBulletSpawnOffset = m_fTurrentDistance * 1.5f;
    m_fAimDegrees = m_bInverted ? -90.0f : 90.0f;
    UpdateFireDirection(eng::Vec2::FromAngleDegrees(m_fAimDegrees));
    m_fFirstShotDelay = FirstShotDelay();
    SetCanFire(true, m_fFirstShotDelay, true);
}

void TrackingEmplacement::OnRoomExit() {
    SetCanFire(false, -1.0f, true);
    OnDeInit();
}

void TrackingEmplacement::OnPlayerHasDied() {
    if (!m_goGun) return;
    SetCanFire(false, -1.0f, true);
    OnDeInit();
}

void TrackingEmplacement::OnPlayerRespawn() {
    if (!m_goGun) return;
    OnInit();
    SetCanFire(true, m_fFirstShotDelay, true);
}

void TrackingEmplacement::OnFrame() {
    if (!m_bSetup || !m_goPlayerObject || TimerManager::IsPaused()) return;
    if (!m_goGun) {
        SetCanFire(false, -1.0f, true);
        if (eng::GameObject* turret = m_goGunTurret.Get(); turret && eng::World::HasCurrent())
            eng::World::Current().Destroy(turret);
        OnDeInit();
        SetEnabled(false);
        return;
    }
    const eng::Vec2 v = (m_goPlayerObject->transform().Position() - m_vTurrentPositionOffset).xy().Normalized();
    m_fAimDegrees = AimFor(v.AngleDegrees(), m_fAimDegrees, m_bInverted, m_fTrackingRotationDegrees);
    const eng::Vec2 vAim = eng::Vec2::FromAngleDegrees(m_fAimDegrees);
    if (eng::GameObject* turret = m_goGunTurret.Get())
        turret->transform().SetPosition(m_vTurrentPositionOffset +
                                        eng::Vec3{vAim.x, vAim.y, 0.0f} * m_fTurrentDistance);
    UpdateFireDirection(vAim);
}
