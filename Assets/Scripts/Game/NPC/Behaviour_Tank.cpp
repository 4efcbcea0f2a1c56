#include "Game/NPC/Behaviour_Tank.h"

#include "Game/Spawn_Death/TrackHitPoints.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(Behaviour_Tank)

void Behaviour_Tank::Describe(eng::Fields<Behaviour_Tank>& f) {
    auto base = f.As<EnemyObjectBase>();
    EnemyObjectBase::Describe(base);
}

void Behaviour_Tank::OnPlayerHasDied() {
    m_bBehaviourCanUpdate = false;
    if (TrackHitPoints* hp = GetComponent<TrackHitPoints>()) hp->PlayDeathEffects();
    OnReset();
}

void Behaviour_Tank::OnPlayerRespawn() { m_bBehaviourCanUpdate = true; }

void Behaviour_Tank::OnFixedStep() {
    if (TimerManager::IsPaused()) return;
    eng::Vec3 vPos = transform().Position();
    if (vPos.z == Types::s_fPOS_RearLayerZ) return;
    vPos.z = Types::s_fPOS_RearLayerZ;
    transform().SetPosition(vPos);
}
