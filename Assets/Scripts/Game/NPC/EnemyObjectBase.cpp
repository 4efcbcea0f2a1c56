#include "Game/NPC/EnemyObjectBase.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Game/Spawn_Death/TrackHitPoints.h"
#include "Global/Core/Messenger.h"

ENG_REGISTER_COMPONENT(EnemyObjectBase)

void EnemyObjectBase::Describe(eng::Fields<EnemyObjectBase>& f) {
    f.Field("m_bBrakkusSpecific", &EnemyObjectBase::m_bBrakkusSpecific);
    f.Operation("OnRoomEnter", &EnemyObjectBase::OnRoomEnter);
    f.Operation("OnRoomExit", &EnemyObjectBase::OnRoomExit);
    f.Operation("OnPlayerHasDied", &EnemyObjectBase::OnPlayerHasDied);
    f.Operation("OnPlayerRespawn", &EnemyObjectBase::OnPlayerRespawn);
    f.Operation("OnReset", &EnemyObjectBase::OnReset);
}

void EnemyObjectBase::OnCreate() { m_gcRenderer = GetComponent<eng::SpriteRenderer>(); }

void EnemyObjectBase::OnReuse() {
    OnRoomExit();
    m_vInitPosition = {};
    m_bBehaviourCanUpdate = false;
    OnCreate();
}

void EnemyObjectBase::OnRoomEnter() {
    m_vInitPosition = transform().Position();
    if (m_bBrakkusSpecific && !m_bListening) {
        Messenger::AddListener(Types::s_sBRAK_ScreenTransitionFull, this, &EnemyObjectBase::OnPlayerRespawn);
        m_bListening = true;
    }
}

void EnemyObjectBase::OnRoomExit() {
    if (!m_bListening) return;
    Messenger::RemoveListener(Types::s_sBRAK_ScreenTransitionFull, this, &EnemyObjectBase::OnPlayerRespawn);
    m_bListening = false;
}

void EnemyObjectBase::OnPlayerHasDied() {
    m_bBehaviourCanUpdate = false;
    if (TrackHitPoints* hp = GetComponent<TrackHitPoints>()) hp->PlayDeathEffects();
    SetRendererEnabled(false);
}

void EnemyObjectBase::OnPlayerRespawn() {
    m_bBehaviourCanUpdate = true;
    SetRendererEnabled(true);
}

void EnemyObjectBase::OnReset() { MoveEnemyTo(m_vInitPosition); }

void EnemyObjectBase::MoveEnemyTo(eng::Vec3 vPos) { transform().SetPosition(vPos); }

void EnemyObjectBase::SetRendererEnabled(bool bEnabled) {
    if (eng::SpriteRenderer* r = m_gcRenderer.Get()) r->SetEnabled(bEnabled);
}
