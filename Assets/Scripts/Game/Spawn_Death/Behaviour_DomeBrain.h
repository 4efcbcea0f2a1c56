#pragma once
// Game B's brain under a glass dome: it launches a cruise missile every 1.5 to 10 s for as long
// as it lives. On some visits (9 in 99) it stays quiet until the player's first respawn.
#include <cstdint>

#include "Engine/Data/Template.h"
#include "Game/NPC/EnemyObjectBase.h"

class Behaviour_DomeBrain : public EnemyObjectBase {
public:
    // ---- set by the template -----------------------------------------------------------------
    eng::Prefab m_goCruiseMissile;
    uint32_t m_iNumMissiles = 3;
    float m_fSpawnTimeMin = 1.5f;
    float m_fSpawnTimeMax = 10.0f;
    float m_fInitSpawnDelay = 2.0f;  // redrawn on room entry

    // ---- state -------------------------------------------------------------------------------
    uint64_t m_iTimerHandle = 0;  // pending SpawnMissile, 0 when none
    // Launches since the player's last death, up to m_iNumMissiles (then back to 0 by a 1 in
    // 99 chance). It keeps the brain's tally only: launches are not limited by it.
    uint32_t m_iSpawned = 0;

    void OnRoomEnter() override;
    void OnRoomExit() override;
    void OnPlayerHasDied() override;
    void OnPlayerRespawn() override;

    /// One launch (timer callback), then the next is scheduled.
    void SpawnMissile();

    void OnDisable() override;
    /// Back from its template's pool: no launch pending, none counted, out of any room.
    void OnReuse() override {
        m_iTimerHandle = 0;
        m_iSpawned = 0;
        EnemyObjectBase::OnReuse();
    }

    static void Describe(eng::Fields<Behaviour_DomeBrain>& f);

private:
    void ScheduleLaunch(float fSeconds);
    void CancelLaunch();
};
