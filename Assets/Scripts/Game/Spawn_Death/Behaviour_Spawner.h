#pragma once
// Game A's room spawner: while the player is in its room and alive it releases a stream of
// enemies drawn from its list, at most m_iMaxSpawn over its whole life. Leaving the room
// removes what it released; the count is kept, so a half-spent spawner resumes where it
// stopped. Once spent it removes itself.
#include <cstdint>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Data/Template.h"
#include "Global/Core/Types.h"

class Behaviour_Spawner : public eng::Component, public IRoom_EnemyObject {
public:
    // ---- set by the template -----------------------------------------------------------------
    std::vector<eng::Prefab> m_aSpawnPrefabs;  // one is drawn per spawn
    float m_fMinSpawnTime = 0.2f;              // pause between spawns, plus 0.35 s
    float m_fMaxSpawnTime = 0.5f;
    eng::Vec3 m_vSpawnOffset{};
    uint32_t m_iMaxSpawn = 48;  // spawns over the spawner's whole life

    // ---- state -------------------------------------------------------------------------------
    bool m_bIsActive = false;
    uint64_t m_iTimerHandle = 0;
    uint32_t m_iSpawnCount = 0;                               // never reset
    std::vector<eng::Ref<eng::GameObject>> m_aMyRoomObjects;  // indexed by spawn count

    /// Added to every drawn pause between spawns.
    static constexpr float s_fSpawnPauseExtra = 0.35f;

    void OnRoomEnter() override;
    void OnRoomExit() override;
    void OnPlayerHasDied() override;
    void OnPlayerRespawn() override;
    void OnReset() override {}
    /// One spawn step, then the next is scheduled.
    virtual void Spawn();

    /// Spawns still allowed over the spawner's life.
    uint32_t SpawnsLeft() const { return m_iSpawnCount < m_iMaxSpawn ? m_iMaxSpawn - m_iSpawnCount : 0; }

    void OnDisable() override { CancelSpawn(); }

    static void Describe(eng::Fields<Behaviour_Spawner>& f);

protected:
    /// True when a spawn step may run: active, player alive, not paused.
    bool MaySpawn() const;
    void ScheduleSpawn();
    void CancelSpawn();
    /// A copy of a drawn template at vAt, woken and recorded; null when the spawner is spent
    /// or the template is missing (the slot is still used).
    eng::GameObject* SpawnOne(eng::Vec3 vAt);
};
