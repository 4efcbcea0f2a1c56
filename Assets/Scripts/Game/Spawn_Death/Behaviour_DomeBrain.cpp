#include "Game/Spawn_Death/Behaviour_DomeBrain.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Game/NPC/EnemyContext.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(Behaviour_DomeBrain)

void Behaviour_DomeBrain::Describe(eng::Fields<Behaviour_DomeBrain>& f) {
    auto base = f.As<EnemyObjectBase>();
    EnemyObjectBase::Describe(base);
    f.Field("m_goCruiseMissile", &Behaviour_DomeBrain::m_goCruiseMissile);
    f.Field("m_iNumMissiles", &Behaviour_DomeBrain::m_iNumMissiles, eng::Range(0, 1000));
    f.Field("m_fSpawnTimeMin", &Behaviour_DomeBrain::m_fSpawnTimeMin, eng::Range(0, 100000));
    f.Field("m_fSpawnTimeMax", &Behaviour_DomeBrain::m_fSpawnTimeMax, eng::Range(0, 100000));
    f.Field("m_fInitSpawnDelay", &Behaviour_DomeBrain::m_fInitSpawnDelay, eng::Range(0, 100000));
    f.Operation("SpawnMissile", &Behaviour_DomeBrain::SpawnMissile);
}

void Behaviour_DomeBrain::ScheduleLaunch(float fSeconds) {
    // One chain at a time: the transition's respawn may reach a brain that is already launching.
    CancelLaunch();
    m_iTimerHandle = TimerManager::AddTimer(fSeconds, this, &Behaviour_DomeBrain::SpawnMissile);
}

void Behaviour_DomeBrain::CancelLaunch() {
    if (m_iTimerHandle != 0) TimerManager::ClearTimerHandler(m_iTimerHandle, this, &Behaviour_DomeBrain::SpawnMissile);
    m_iTimerHandle = 0;
}

void Behaviour_DomeBrain::OnRoomEnter() {
    EnemyObjectBase::OnRoomEnter();
    auto& rng = eng::Random::Global();
    m_fInitSpawnDelay = static_cast<float>(rng.Range(1, 10));
    const int iDraw = rng.Range(0, 99);
    if (iDraw >= 90 && iDraw <= 98) return;  // quiet on this visit
    ScheduleLaunch(m_fInitSpawnDelay + rng.Range(0.0f, m_fSpawnTimeMin));
}

void Behaviour_DomeBrain::OnRoomExit() {
    EnemyObjectBase::OnRoomExit();
    CancelLaunch();
}

void Behaviour_DomeBrain::OnPlayerHasDied() {
    if (m_bBrakkusSpecific) EnemyObjectBase::OnPlayerHasDied();
    CancelLaunch();
    m_bBehaviourCanUpdate = false;
    m_iSpawned = 0;
}

void Behaviour_DomeBrain::OnPlayerRespawn() {
    EnemyObjectBase::OnPlayerRespawn();
    ScheduleLaunch(eng::Random::Global().Range(m_fSpawnTimeMin, m_fSpawnTimeMax));
}

void Behaviour_DomeBrain::OnDisable() {
    EnemyObjectBase::OnDisable();
    CancelLaunch();
}

void Behaviour_DomeBrain::SpawnMissile() {
    m_iTimerHandle = 0;
    // A full wave would refuse the missile: this launch is skipped, the next one comes.
    if (!m_bBrakkusSpecific || EnemyContext::CanAddRoomObject()) {
        eng::GameObject* go = eng::Instantiate(m_goCruiseMissile, transform().Position());
        if (m_bBrakkusSpecific) EnemyContext::AddRoomObjectToRoomController(go);
    }
    if (m_iSpawned < m_iNumMissiles) m_iSpawned += 1;
    else if (eng::Random::Global().Range(0, 99) == 98) m_iSpawned = 0;
    ScheduleLaunch(eng::Random::Global().Range(m_fSpawnTimeMin, m_fSpawnTimeMax));
}
