#pragma once
// Game B's hatcher: an enemy that releases m_iSpawnAmount further enemies per life of the
// player, each joining the wave (so it must be killed to clear it). After a player death it
// starts again from zero.
#include <cstdint>

#include "Engine/Data/Template.h"
#include "Game/NPC/EnemyObjectBase.h"

class Behaviour_EnemySpawner : public EnemyObjectBase {
public:
    // ---- set by the template -----------------------------------------------------------------
    eng::Prefab m_goEnemyPrefab;
    uint32_t m_iSpawnAmount = 6;
    float m_fInitSpawnDelay = 1.0f;
    float m_fSpawnTimeMin = 0.5f;
    float m_fSpawnTimeMax = 3.5f;

    // ---- state -------------------------------------------------------------------------------
    uint64_t m_iTimerHandle = 0;  // pending SpawnEnemy, 0 when none
    uint32_t m_iSpawnCount = 0;

    void OnRoomEnter() override;
    void OnRoomExit() override;
    void OnPlayerHasDied() override;
    void OnPlayerRespawn() override;

    /// One hatch (timer callback); the next follows while the count is below the amount.
    void SpawnEnemy();

    void OnDisable() override;
    /// Back from its template's pool: no hatch pending, none hatched, out of any room.
    void OnReuse() override {
        m_iTimerHandle = 0;
        m_iSpawnCount = 0;
        EnemyObjectBase::OnReuse();
    }

    static void Describe(eng::Fields<Behaviour_EnemySpawner>& f);

private:
    void ScheduleFirstHatch();
    void CancelHatch();
};
