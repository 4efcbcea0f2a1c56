#pragma once
// A wave-challenge room of game A. On the first entry its doors shut, waves of one enemy kind
// are announced around the player and spawn a second later, and once the last wave is dead
// the doors open, rewards drop, an achievement may unlock and a game event marks the room as
// done, so it stays inert for the rest of the game.
//
// Timeline from the entry, on the game clock (defaults): 0.6475 s doors shut (the camera pan
// plus the usual door delay); 1.1475 s the first wave is announced; 2.1475 s it spawns; every
// later wave is announced m_fWaveDelay after the previous spawn. A death pauses the challenge:
// the live enemies die with the ship, come back at fresh places when the respawn ends, and the
// next wave keeps what was left of its delay (less a second).
#include <cstdint>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Data/Template.h"
#include "Game/RoomControllers/RoomControllerBase.h"
#include "Global/Core/Types.h"

class rc_TestRoom_Zentrak : public RoomControllerBase {
public:
    enum class EZentrakEvents : int32_t {
        _ZK1_IckleBaddies = 0,
        _ZK2_Enforcers = 1,
        _ZK3_FloatingLaserBrains = 2,
        _ZK4_LoadsaBaddies = 3,
        _ZK5_CircularShotTwats = 4,
    };
    friend constexpr auto EnumNamesOf(EZentrakEvents) {
        return eng::EnumNames("_ZK1_IckleBaddies", "_ZK2_Enforcers", "_ZK3_FloatingLaserBrains", "_ZK4_LoadsaBaddies",
                              "_ZK5_CircularShotTwats");
    }

    static constexpr float s_fEntryToDoorsDelay = 0.6475f;  // camera pan 0.35 s + door delay 0.2975 s
    static constexpr float s_fDoorsToFirstWaveDelay = 0.5f;
    static constexpr float s_fRewardInset = 0.25f;
    static constexpr int s_iMaxPlacementTries = 64;

    // ---- set in the scene ---------------------------------------------------------------------
    std::vector<eng::Ref<eng::GameObject>> m_aAdditionalObjects;  // take part only while it runs
    int32_t m_iEnemiesToSpawn = 16;
    int32_t m_iNumberOfWaves = 3;
    float m_fWaveDelay = 5.0f;
    eng::Vec2 m_vHalfRoomBounds{1.7f, 0.7f};
    float m_fDistanceFromPlayer = 0.2f;
    SEnemySpawnSet m_SpawnSet;
    EZentrakEvents m_iEvent = EZentrakEvents::_ZK1_IckleBaddies;
    eng::Prefab m_goWarningPrefab;
    std::vector<eng::Prefab> m_aRewards;
    eng::Prefab m_goRewardEffect;
    uint64_t m_iEventBitField = 0;  // kept for a kind outside the table

    // ---- state --------------------------------------------------------------------------------
    int32_t m_iWaveNumber = 0;
    std::vector<eng::Vec2> m_aSpawnPositions;
    std::vector<eng::Vec2> m_aRespawnPositions;
    eng::Vec2 m_vRoomOrigin{};
    uint64_t m_iTimerHandle = 0;
    bool m_bIsActive = false;
    float m_fLastEventTime = 0.0f;

    /// The game event of a challenge kind; any other kind keeps iSceneFlag.
    static uint64_t EventFlagFor(EZentrakEvents iKind, uint64_t iSceneFlag);
    /// The achievement a won challenge unlocks; false for the kind that has none.
    static bool AchievementFor(EZentrakEvents iKind, EAchievementIdentifier& out);
    /// A point of the area (origin ± half), redrawn until farther than fMinDistance from
    /// vAvoid (a bounded number of tries; the last draw stands).
    static eng::Vec2 DrawPointAwayFrom(eng::Vec2 vOrigin, eng::Vec2 vHalf, eng::Vec2 vAvoid, float fMinDistance);

    /// The room's game event is set: the challenge was won.
    bool IsCompleted() const;
    bool WavesRemain() const { return m_iWaveNumber < m_iNumberOfWaves; }
    /// Live enemies of the challenge list.
    int LiveEnemyCount() const;

    void OnCreate() override;
    void OnRoomEnter() override;
    void FinaliseRoomEntry() override;
    void OnRoomExit() override;
    void OnPlayerHasDied(uint32_t iPlayerLives) override;
    void EndPlayerRespawn() override;
    void OnFrame() override;

    void SpawnWave();
    void FinaliseWaveSpawning();
    /// The won test of one frame; true when it completed the room.
    bool CheckWon();

    static void Describe(eng::Fields<rc_TestRoom_Zentrak>& f);

private:
    /// A challenge began here and is not won yet: the player moments are the challenge's own.
    bool RunsChallenge() const { return m_bStarted && !IsCompleted(); }
    eng::Vec2 PlayerPosition() const;
    void RelayToAdditional(void (IRoom_EnemyObject::*fn)());
    void CancelTimer(void (rc_TestRoom_Zentrak::*fn)());
    bool m_bStarted = false;  // a challenge began in this room
};
