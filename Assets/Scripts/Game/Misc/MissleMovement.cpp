#include "Game/Misc/MissleMovement.h"

#include "Engine/Core/World.h"
#include "Game/NPC/EnemyContext.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(MissleMovement)

void MissleMovement::Describe(eng::Fields<MissleMovement>& f) {
    f.Field("m_iSpawnEffect", &MissleMovement::m_iSpawnEffect);
    f.Field("m_goSpawnParticleEffect", &MissleMovement::m_goSpawnParticleEffect);
    f.Field("m_fMovementSpeed", &MissleMovement::m_fMovementSpeed, eng::Range(-1000, 1000));
    f.Field("m_vTrajectory", &MissleMovement::m_vTrajectory, eng::Range(-10000, 10000));
    f.Field("m_bStartOnSpawn", &MissleMovement::m_bStartOnSpawn);
    f.Operation("StartMovement", &MissleMovement::StartMovement);
}

void MissleMovement::StartMovement() {
    m_bIsMoving = true;
    m_vTrajectory = m_vTrajectory.Normalized();
    m_fEventTime = TimerManager::fGameTime();
    m_gcCollider = GetComponent<eng::BoxCollider>();
    m_gcRgdBdy = GetComponent<eng::Rigidbody>();
    if (eng::Rigidbody* rb = m_gcRgdBdy.Get()) rb->WakeUp();
    const eng::Vec3 vPos = transform().Position();
    if (m_goSpawnParticleEffect) eng::Instantiate(m_goSpawnParticleEffect, vPos);
    EnemyContext::PlaySfxAt(vPos, m_iSpawnEffect);
}

void MissleMovement::OnStart() {
    if (m_bStartOnSpawn && !m_bIsMoving) StartMovement();
}

eng::Vec2 MissleMovement::StepDisplacement(eng::Vec2 vTraj, float fSpeed, float t, float fGameDelta,
                                           float fFixedDelta) {
    if (t <= 1.0f) return vTraj * (t * t * t * t * t) * fSpeed * fGameDelta;  // quintic ease-in
    return vTraj * fSpeed * fFixedDelta;
}

void MissleMovement::OnFixedStep() {
    if (!m_bIsMoving || TimerManager::IsPaused()) return;
    const eng::Vec2 vPos = transform().Position().xy();
    const eng::BoxCollider* box = m_gcCollider.Get();
    if (!EnemyContext::BoundsCheckPosition(vPos, box ? box->size.x : 0.0f)) {
        if (eng::World::HasCurrent()) eng::World::Current().Destroy(gameObject());
        return;
    }
    const float t = TimerManager::fGameTime() - m_fEventTime;
    const eng::Vec2 vNext = vPos + StepDisplacement(m_vTrajectory, m_fMovementSpeed, t, TimerManager::fGameDeltaTime(),
                                                    TimerManager::fFixedDeltaTime());
    if (eng::Rigidbody* rb = m_gcRgdBdy.Get()) rb->MovePosition(vNext);
    else transform().SetPosition(vNext);
}
