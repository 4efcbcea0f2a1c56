#pragma once
// The arena of game B: an endless cycle of waves on the object "ROOM_SpawnRoom". The game
// mode makes it the active room at the start of a game; from then on the wave cycle runs
//
//   covered (block transition, player locked) -> CleanWave: arena wiped, player reset to the
//   centre, obstacles and optional kills placed -> 0.35 s: BeginSpawnIn, warnings shown,
//   player free -> 1.0 s: FinaliseSpawnIn, enemies spawned, wave live -> every enemy and
//   registered item gone: transition -> covered again.
//
// After the last wave of m_aWavesInfo the cycle starts again at the first. The death check
// and respawn timing of the game mode drive the controller as they drive any room.
//
// Lists and capacities: room objects (with their spawn positions) and spawned items hold 512
// entries, obstacles and optional kills 64. They are sized once and never grow. A registration
// that finds its list full is refused and the object destroyed (with one warning per wave), so
// nothing outlives the wave untracked and nothing is written past the end.
#include <cstdint>
#include <vector>

#include "Engine/Core/Entity.h"
#include "Engine/Core/Math.h"
#include "Engine/Data/Template.h"
#include "Game/RoomControllers/RoomControllerBase.h"
#include "Global/Core/Delegate.h"

class BrakkusScreenTransition;
class BrakkusWaveInfo;

class rc_BrakkusController : public RoomControllerBase {
public:
    static constexpr int32_t s_iMaxRoomObjects = Types::s_iBRAK_MaxRoomObjects;
    static constexpr int32_t s_iMaxRoomObstacles = Types::s_iBRAK_MaxRoomObstacles;
    static constexpr int32_t s_iMaxRoomOptionals = Types::s_iBRAK_MaxRoomOptionals;

    // ---- set in the scene ---------------------------------------------------------------------
    eng::Ref<BrakkusScreenTransition> m_gcTransitionComponent;
    std::vector<eng::Ref<BrakkusWaveInfo>> m_aWavesInfo;
    eng::Prefab m_goPlayerRespawnEffect;
    std::vector<eng::Prefab> m_aPowerups;  // drawn for all but the last carrier; the last entry never
    eng::Prefab m_goSpeed2;                // the first-hit drop of each wave
    eng::Prefab m_goTripleLaser;           // the last power-up carrier's drop

    // ---- state --------------------------------------------------------------------------------
    int32_t m_iCurrentWave = -1;
    int32_t m_iRoomObjectCount = 0;
    int32_t m_iRoomObstacleCount = 0;
    int32_t m_iRoomSpawnedItemCount = 0;
    int32_t m_iRoomOptionalsCount = 0;
    std::vector<eng::Ref<eng::GameObject>> m_aBrakRoomObjects;
    std::vector<eng::Vec2> m_aSpawnPositions;
    std::vector<eng::Ref<eng::GameObject>> m_aRoomObstacles;
    std::vector<eng::Ref<eng::GameObject>> m_aRoomSpawnedItems;
    std::vector<eng::Ref<eng::GameObject>> m_aRoomOptionals;
    eng::Vec2 m_vRoomOrigin{};
    bool m_bIsPlaying = false;
    bool m_bFirsKill = false;
    uint64_t m_iTimerHandle = 0;

    // ---- registrations (spawners, hatchers, brains; through GameMode_Brakkus) ---------------
    /// Records the object and its position, wakes its enemy behaviour; returns the new count.
    /// Full list: the object is destroyed and the count returned unchanged.
    int32_t AddRoomObject(eng::GameObject* go);
    /// A thing that must be gone before the wave counts as cleared.
    int32_t AddRoomItem(eng::GameObject* go);
    int32_t AddRoomObstacle(eng::GameObject* go);
    /// At most 511 room objects and 511 spawned items are ever asked for by spawners.
    bool CanSpawnRoomObject() const { return m_iRoomObjectCount <= s_iMaxRoomObjects - 2; }
    bool CanSpawnItem() const { return m_iRoomSpawnedItemCount <= s_iMaxRoomObjects - 2; }
    bool CanSpawnRoomObstacle() const { return m_iRoomObstacleCount < s_iMaxRoomObstacles - 1; }
    eng::Vec3 GetSpawnPosition(int32_t iPos) const;
    /// The first player-bullet contact of a wave drops the speed power-up there.
    void IsFirstSecondKill(eng::Vec3 vPos);

    // ---- the wave cycle -----------------------------------------------------------------------
    /// No spawn is announced nearer the ship than a quarter of the arena's height.
    static constexpr float s_fMinSpawnDistanceToShip = Types::s_fRoomHeight * 0.25f;
    /// A random point of the arena more than 0.65 from its origin and at least
    /// s_fMinSpawnDistanceToShip from the ship.
    eng::Vec2 FindSafePosition() const;
    /// The "_SCREEN_TRANSITION_FULL" listener: wipe the arena and set the next wave up.
    void CleanWave();
    /// Drops the timers of the old wave's pieces (see IsOldWaveTimer), shows the warnings.
    void BeginSpawnIn();
    void FinaliseSpawnIn();
    /// A timer of a hostile piece (a room object, or an object tagged as an enemy or its shot)
    /// that the new wave did not place. The new wave's obstacles and optional kills, the
    /// player, and the effects that animate or remove themselves keep theirs.
    bool IsOldWaveTimer(const Callback& callback) const;
    /// Every enemy and registered item gone: cover the arena for the next wave.
    void LevelTimeout();
    /// True while a room object or spawned item of the wave lives.
    bool WaveHasLiveObjects() const;
    /// The wave being set up or played (-1 before the first room entry).
    BrakkusWaveInfo* CurrentWaveInfo() const;
    int32_t WaveCount() const { return static_cast<int32_t>(m_aWavesInfo.size()); }

    /// Which of a wave's first k spawned enemies carries which drop: index into m_aPowerups,
    /// or -1 for the triple laser (the k-th carrier); enemies past k carry nothing (-2).
    /// iDraw is a uniform draw from 0 .. powerupCount - 2.
    static int32_t PowerupSlotFor(int32_t iEnemyIndex, int32_t iNumberOfPowerups, int32_t iDraw);

    // ---- room controller ----------------------------------------------------------------------
    void OnRoomEnter() override;
    void OnRoomExit() override;
    void OnPlayerHasDied(uint32_t iPlayerLives) override;
    void BeginPlayerRespawn() override;
    void EndPlayerRespawn() override;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    static void Describe(eng::Fields<rc_BrakkusController>& f);

private:
    void MakeLists();
    void DestroyListed(std::vector<eng::Ref<eng::GameObject>>& list);
    eng::GameObject* SpawnEnemy(const SEnemySpawnSet& set, eng::Vec2 vAt, bool bOptional);
    void RefuseRegistration(eng::GameObject* go, const char* sList);
    /// Stores go at the next place of aList (its capacity is its size) and counts it, after
    /// onJoin has set the newcomer up; a full list refuses it. Returns the count.
    int32_t Enlist(eng::GameObject* go, std::vector<eng::Ref<eng::GameObject>>& aList, int32_t& iCount,
                   const char* sList, void (rc_BrakkusController::*onJoin)(eng::GameObject*, size_t) = nullptr);
    /// A room object also keeps its spawn position, reports first hits and wakes up.
    void JoinRoomObject(eng::GameObject* go, size_t i);
    bool m_bListening = false;
    bool m_bWarnedFull = false;
    // Scratch for the room-object dispatch, reserved once.
    std::vector<IRoom_EnemyObject*> m_aScratch;
};
