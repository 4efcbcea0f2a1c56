#include "Game/Spawn_Death/Behaviour_EnemySpawner.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Game/NPC/EnemyContext.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(Behaviour_EnemySpawner)

void Behaviour_EnemySpawner::Describe(eng::Fields<Behaviour_EnemySpawner>& f) {
    auto base = f.As<EnemyObjectBase>();
    EnemyObjectBase::Describe(base);
    f.Field("m_goEnemyPrefab", &Behaviour_EnemySpawner::m_goEnemyPrefab);
    f.Field("m_iSpawnAmount", &Behaviour_EnemySpawner::m_iSpawnAmount, eng::Range(0, 1000));
    f.Field("m_fInitSpawnDelay", &Behaviour_EnemySpawner::m_fInitSpawnDelay, eng::Range(0, 100000));
    f.Field("m_fSpawnTimeMin", &Behaviour_EnemySpawner::m_fSpawnTimeMin, eng::Range(0, 100000));
    f.Field("m_fSpawnTimeMax", &Behaviour_EnemySpawner::m_fSpawnTimeMax, eng::Range(0, 100000));
    f.Operation("SpawnEnemy", &Behaviour_EnemySpawner::SpawnEnemy);
}

void Behaviour_EnemySpawner::ScheduleFirstHatch() {
    if (m_iTimerHandle != 0) return;
    const float fDelay = m_fInitSpawnDelay + eng::Random::Global().Range(0.0f, m_fSpawnTimeMin);
    m_iTimerHandle = TimerManager::AddTimer(fDelay, this, &Behaviour_EnemySpawner::SpawnEnemy);
}

void Behaviour_EnemySpawner::CancelHatch() {
    if (m_iTimerHandle != 0) TimerManager::ClearTimerHandler(m_iTimerHandle, this, &Behaviour_EnemySpawner::SpawnEnemy);
    m_iTimerHandle = 0;
}

void Behaviour_EnemySpawner::OnRoomEnter() {
    EnemyObjectBase::OnRoomEnter();
    ScheduleFirstHatch();
}

void Behaviour_EnemySpawner::OnRoomExit() {
    EnemyObjectBase::OnRoomExit();
    CancelHatch();
}

void Behaviour_EnemySpawner::OnPlayerHasDied() {
    if (!EnemyContext::IsQuellan()) m_iSpawnCount = 0;
    CancelHatch();
    EnemyObjectBase::OnRoomExit();  // stays visible; the wave brings it back
}

void Behaviour_EnemySpawner::OnPlayerRespawn() {
    EnemyObjectBase::OnPlayerRespawn();
    ScheduleFirstHatch();
}

void Behaviour_EnemySpawner::OnDisable() {
    EnemyObjectBase::OnDisable();
    CancelHatch();
}

void Behaviour_EnemySpawner::SpawnEnemy() {
    m_iTimerHandle = 0;
    if (m_iSpawnCount >= m_iSpawnAmount) return;  // spent for this life of the player
    // A full wave would refuse the hatchling: this hatch waits for the next pause instead.
    if (EnemyContext::CanAddRoomObject()) {
        eng::GameObject* go = eng::Instantiate(m_goEnemyPrefab, transform().Position());
        EnemyContext::AddRoomObjectToRoomController(go);
        m_iSpawnCount += 1;
    }
    if (m_iSpawnCount < m_iSpawnAmount) {
        const float fPause = eng::Random::Global().Range(m_fSpawnTimeMin, m_fSpawnTimeMax);
        m_iTimerHandle = TimerManager::AddTimer(fPause, this, &Behaviour_EnemySpawner::SpawnEnemy);
    }
}
