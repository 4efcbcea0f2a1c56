#include "Game/Spawn_Death/Behaviour_Spawner.h"

#include <string>

#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Game/NPC/EnemyContext.h"
#include "Game/Spawn_Death/TrackHitPoints.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(Behaviour_Spawner)

void Behaviour_Spawner::Describe(eng::Fields<Behaviour_Spawner>& f) {
    f.Field("m_aSpawnPrefabs", &Behaviour_Spawner::m_aSpawnPrefabs);
    f.Field("m_fMinSpawnTime", &Behaviour_Spawner::m_fMinSpawnTime, eng::Range(0, 100000));
    f.Field("m_fMaxSpawnTime", &Behaviour_Spawner::m_fMaxSpawnTime, eng::Range(0, 100000));
    f.Field("m_vSpawnOffset", &Behaviour_Spawner::m_vSpawnOffset, eng::Range(-10000, 10000));
    f.Field("m_iMaxSpawn", &Behaviour_Spawner::m_iMaxSpawn, eng::Range(0, 1000));
    f.Operation("Spawn", &Behaviour_Spawner::Spawn);
}

bool Behaviour_Spawner::MaySpawn() const {
    return m_bIsActive && EnemyContext::PlayerIsAlive() && !TimerManager::IsPaused();
}

void Behaviour_Spawner::ScheduleSpawn() {
    const float fPause = eng::Random::Global().Range(m_fMinSpawnTime, m_fMaxSpawnTime) + s_fSpawnPauseExtra;
    m_iTimerHandle = TimerManager::AddTimer(fPause, this, &Behaviour_Spawner::Spawn);
}

void Behaviour_Spawner::CancelSpawn() {
    if (m_iTimerHandle != 0) TimerManager::ClearTimerHandler(m_iTimerHandle, this, &Behaviour_Spawner::Spawn);
    m_iTimerHandle = 0;
}

void Behaviour_Spawner::OnRoomEnter() {
    // One slot per spawn of the spawner's life, made once per visit: spawning itself never
    // grows the list.
    m_aMyRoomObjects.assign(m_iMaxSpawn, {});
    m_bIsActive = true;
    CancelSpawn();
    ScheduleSpawn();
}

void Behaviour_Spawner::OnRoomExit() {
    m_bIsActive = false;
    for (auto& slot : m_aMyRoomObjects) {
        eng::GameObject* go = slot.Get();
        if (!go || go->IsDestroying()) continue;
        EnemyContext::ForEachRoomObject(go, [](IRoom_EnemyObject& ro) { ro.OnRoomExit(); });
        if (eng::World::HasCurrent()) eng::World::Current().Destroy(go);
    }
    CancelSpawn();
}

void Behaviour_Spawner::OnPlayerHasDied() {
    m_bIsActive = false;
    CancelSpawn();
}

void Behaviour_Spawner::OnPlayerRespawn() {
    m_bIsActive = true;
    CancelSpawn();
    Spawn();
}

eng::GameObject* Behaviour_Spawner::SpawnOne(eng::Vec3 vAt) {
    if (m_iSpawnCount >= m_iMaxSpawn) return nullptr;
    const int iCount = static_cast<int>(m_aSpawnPrefabs.size());
    const int i = eng::Random::Global().Range(0, iCount);
    const bool bHave = i < iCount && static_cast<bool>(m_aSpawnPrefabs[static_cast<size_t>(i)]);
    if (!bHave)
        GAssert::Assert(false, "Spawner " + gameObject()->name + " has no prefab at index " + std::to_string(i));
    eng::GameObject* go = bHave ? eng::Instantiate(m_aSpawnPrefabs[static_cast<size_t>(i)], vAt) : nullptr;
    EnemyContext::ForEachRoomObject(go, [](IRoom_EnemyObject& ro) { ro.OnRoomEnter(); });
    if (m_iSpawnCount < m_aMyRoomObjects.size()) m_aMyRoomObjects[m_iSpawnCount] = go;
    m_iSpawnCount += 1;
    return go;
}

void Behaviour_Spawner::Spawn() {
    m_iTimerHandle = 0;
    if (!MaySpawn()) return;
    if (m_iSpawnCount < m_iMaxSpawn) {
        SpawnOne(transform().Position() + m_vSpawnOffset);
        ScheduleSpawn();
        return;
    }
    // Spent: the spawner removes itself.
    m_bIsActive = false;
    if (TrackHitPoints* hp = GetComponent<TrackHitPoints>()) hp->DoKilledByEnvironment();
    else if (eng::World::HasCurrent()) eng::World::Current().Destroy(gameObject());
}
