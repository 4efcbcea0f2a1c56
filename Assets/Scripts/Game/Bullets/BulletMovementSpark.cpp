#include "Game/Bullets/BulletMovementSpark.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(BulletMovementSpark)

void BulletMovementSpark::Describe(eng::Fields<BulletMovementSpark>& f) {
    auto base = f.As<BulletMovement>();
    BulletMovement::Describe(base);
    f.Field("m_fSpeedModOverTime", &BulletMovementSpark::m_fSpeedModOverTime, eng::Range(-1000, 1000));
    f.Field("m_vTrajectoryAddOverTime", &BulletMovementSpark::m_vTrajectoryAddOverTime, eng::Range(-10000, 10000));
}

void BulletMovementSpark::OnCreate() {
    // Unlike a pooled bullet the spark leaves its damage to the launch.
    m_gcRgdBdy = GetComponent<eng::Rigidbody>();
    m_gcCircCollider = GetComponent<eng::CircleCollider>();
}

void BulletMovementSpark::OnReuse() {
    BulletMovement::OnReuse();
    m_bCheckToDie = false;
    m_fDieSeconds = 0.0f;
}

void BulletMovementSpark::SparkInitBullet(eng::Vec3 vTraj, eng::Vec3 vTrajMod, float fMovementSpeed,
                                          float fMovementSpeedMod, bool bPlayAudio) {
    m_fSpeedModOverTime = fMovementSpeedMod;
    m_vTrajectoryAddOverTime = vTrajMod.xy();
    InitBullet(vTraj, fMovementSpeed, bPlayAudio);
}

void BulletMovementSpark::DeInitBullet() {
    const bool bWasFlying = m_bIsAlive;
    BulletMovement::DeInitBullet();
    // Nothing would ever fire a returned spark again: let it go instead of leaving it parked.
    if (bWasFlying && eng::World::HasCurrent()) eng::World::Current().Destroy(gameObject());
}

void BulletMovementSpark::OnFixedStep() {
    if (TimerManager::IsPaused()) return;
    if (m_bCheckToDie && TimerManager::fGameTime() > m_fDieSeconds) eng::World::Current().Destroy(gameObject());
    const eng::CircleCollider* c = m_gcCircCollider.Get();
    CheckRoomBounds(c ? c->radius : 0.0f);
    if (!m_bIsAlive) return;
    m_vTrajectory += m_vTrajectoryAddOverTime * TimerManager::fGameDeltaTime();
    m_fMovementSpeed += m_fSpeedModOverTime * TimerManager::fGameDeltaTime();
    MoveOneStep(TimerManager::fFixedDeltaTime());
}

bool BulletMovementSpark::TouchesPlayerSide(const eng::Contact& contact) const {
    return contact.other &&
           (contact.other->CompareTag(Types::s_sTag_Player) || contact.other->CompareTag(Types::s_sTag_PlayerBullets));
}

void BulletMovementSpark::StartSlideTimer() {
    if (m_bCheckToDie) return;
    m_bCheckToDie = true;
    m_fDieSeconds = TimerManager::fGameTime() + Types::s_fDUR_SparkCollisionSlideDuration;
}

void BulletMovementSpark::OnContactEnter(const eng::Contact& contact) {
    if (TouchesPlayerSide(contact)) {
        if (m_bIsAlive) DeInitBullet();
        return;
    }
    StartSlideTimer();
}

void BulletMovementSpark::OnContactStay(const eng::Contact& contact) {
    if (!TouchesPlayerSide(contact)) StartSlideTimer();
}
