// What the shipped data pays, measured on the real scenes against what the tables (lowest
// entry 100000) and the arena's extra lives (one per 125000) ask of a score: the arena's wave
// cycle played without a death at the base multiplier, and every point source of game A's two
// levels counted once.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../Flow/FlowTestKit.h"
#include "../Quellan/QuellanTestKit.h"
#include "Game/RoomControllers/rc_BrakkusController.h"
#include "Game/RoomControllers/rc_TestRoom_Zentrak.h"
#include "Game/Spawn_Death/Behaviour_Spawner.h"
#include "Game/Spawn_Death/SpawnPrefab.h"
#include "Game/Spawn_Death/TrackHitPoints.h"
#include "Game/Transforms/SwarmController.h"
#include "Global/Core/GameGlobals.h"
#include "Global/GameMode_Brakkus.h"
#include "Player/AddScore.h"
#include "Player/PlayerState.h"

namespace {

bool Live(const eng::GameObject* go) { return go && !go->IsDestroying(); }

// ---- the arena ---------------------------------------------------------------------------------

class ArenaScore : public flowtest::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        std::string error;
        ASSERT_TRUE(GameStateManager::RequestDevelopmentStart("Lvl_Brakkus", true, error)) << error;
        Boot();
        ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_GAME_IN, 2.0f));
        rc = GameMode_Brakkus::GetController();
        ASSERT_NE(rc, nullptr);
    }
    PlayerState* Player() const { return dynamic_cast<PlayerState*>(Game()->GetPlayerState()); }

    /// Every enemy of the live wave dies to the ship's damage, paying its points at the
    /// multiplier in force, before it can fire or hatch; anything it left behind goes unpaid.
    void ShootDownTheWave() {
        for (const auto& r : rc->m_aBrakRoomObjects)
            if (eng::GameObject* go = r.Get(); Live(go)) {
                if (auto* hp = go->GetComponent<TrackHitPoints>())
                    hp->DoOnImpactFromPlayer(static_cast<uint32_t>(Types::s_iPLAYER_MaxDamage), false, false);
                else world->Destroy(go);
            }
        for (const auto& r : rc->m_aRoomSpawnedItems)
            if (eng::GameObject* go = r.Get(); Live(go)) world->Destroy(go);
    }

    rc_BrakkusController* rc = nullptr;
};

TEST_F(ArenaScore, ACleanFirstCycleEntersTheTableByWaveSevenEarnsLivesAndThreeCyclesPassAMillion) {
    ASSERT_EQ(rc->m_aWavesInfo.size(), 12u) << "the cycle this economy was set for";
    m_afterFrame = [this] { Player()->m_bIsGod = true; };  // nothing that slips through can kill the ship
    const uint64_t iLowestEntry = GameGlobals::s_aBrakkusHighScores[0]._iScore;
    struct SAfterWave {
        uint64_t _iScore;
        uint32_t _iLives;
    };
    std::vector<SAfterWave> aAfter;
    for (int i = 0; i < 36 && Player()->m_iScore < 1000000; ++i) {
        const int iWave = i % 12 + 1;
        ASSERT_TRUE(RunUntil([&] { return rc->m_bIsPlaying && rc->m_iCurrentWave == iWave; }, 5.0f))
            << "wave " << iWave;
        ShootDownTheWave();
        ASSERT_TRUE(RunUntil([&] { return !rc->m_bIsPlaying; }, 2.0f)) << "wave " << iWave << " is cleared";
        ASSERT_EQ(Player()->m_iScoreMultiplier, 1u) << "no pick-up raised the multiplier";
        aAfter.push_back({Player()->m_iScore, Player()->m_iLives});
    }
    ASSERT_GE(aAfter.size(), 12u);
    EXPECT_EQ(Player()->m_iNumberOfDeaths, 0);
    EXPECT_GT(aAfter[6]._iScore, iLowestEntry) << "wave 7 beats the lowest entry of a fresh table";
    EXPECT_GE(aAfter[11]._iScore, 250000u) << "waves 1 to 12";
    EXPECT_GE(aAfter[11]._iLives, 3u + 2u) << "two extra lives in the first cycle";
    EXPECT_GE(Player()->m_iScore, 1000000u) << "within three cycles, after " << aAfter.size() << " waves";
    EXPECT_TRUE(GameGlobals::TestAchievement(EAchievementIdentifier::_MillionInBrakkus));
}

// ---- the two levels of game A -------------------------------------------------------------------

/// Points of a template's own AddScore (0 without one).
uint64_t TemplatePoints(const eng::Prefab& prefab) {
    const eng::Json* node = prefab ? prefab.Source()->node : nullptr;
    if (!node || !node->contains("components")) return 0;
    for (const eng::Json& c : (*node)["components"])
        if (c.value("type", "") == "AddScore") return c.value("m_iPoints", 0u);
    return 0;
}

/// The cheapest of the templates a spawner draws from: what each spawn pays at least.
uint64_t CheapestPoints(const std::vector<eng::Prefab>& aPrefabs) {
    uint64_t iMin = aPrefabs.empty() ? 0 : UINT64_MAX;
    for (const eng::Prefab& p : aPrefabs) iMin = std::min(iMin, TemplatePoints(p));
    return iMin;
}

/// Everything one object of the level pays once at the base multiplier: its own kill and the
/// certain drops of it, what its spawner, swarm or wave room makes over its life, and the
/// rewards of a finished wave room.
uint64_t PointsOf(const eng::GameObject& go) {
    uint64_t iPoints = 0;
    const AddScore* score = go.GetComponent<AddScore>();
    if (score && go.GetComponent<TrackHitPoints>() &&
        (go.CompareTag(Types::s_sTag_Enemy) || go.CompareTag(Types::s_sTag_Destructible))) {
        iPoints += score->m_iPoints;
        std::vector<SpawnPrefab*> drops;
        go.GetComponents<SpawnPrefab>(drops);
        for (const SpawnPrefab* d : drops)
            if (!dynamic_cast<const SpawnPrefabRandom*>(d))
                iPoints += static_cast<uint64_t>(std::floor(d->m_fSpawnCount)) * TemplatePoints(d->m_goPrefab);
    }
    if (const auto* spawner = go.GetComponent<Behaviour_Spawner>())
        iPoints += spawner->m_iMaxSpawn * CheapestPoints(spawner->m_aSpawnPrefabs);
    if (const auto* swarm = go.GetComponent<SwarmController>())
        iPoints += static_cast<uint64_t>(std::floor(swarm->m_fSpawnCount)) * TemplatePoints(swarm->m_goAgentPrefab);
    if (const auto* waves = go.GetComponent<rc_TestRoom_Zentrak>()) {
        iPoints += static_cast<uint64_t>(std::max(0, waves->m_iEnemiesToSpawn * waves->m_iNumberOfWaves)) *
                   TemplatePoints(waves->m_SpawnSet._goEnemyPrefab);
        for (const eng::Prefab& reward : waves->m_aRewards) iPoints += TemplatePoints(reward);
    }
    return iPoints;
}

const eng::GameObject* RoomOf(const eng::GameObject* go) {
    while (go->transform().Parent()) go = go->transform().Parent();
    return go;
}

bool InLevelTwo(const eng::GameObject& room) {
    return room.name == "ROOM_SpawnRoomLevel2" || room.name.starts_with("ROOM_L2_");
}

using quellantest::QuellanLevel;

TEST_F(QuellanLevel, EveryPointSourceCountedOnceMakesLevelTwoWorthAFairTableEntryAndTheEndMore) {
    const eng::Scene* level = world->GetSceneByName("Lvl_Level1");
    ASSERT_NE(level, nullptr);
    uint64_t iLevelOne = 0, iLevelTwo = 0;
    for (const auto& o : level->Objects()) {
        if (!Live(o.get())) continue;
        const eng::GameObject* room = RoomOf(o.get());
        if (!room->name.starts_with("ROOM_")) continue;  // bullets, pick-ups and effects made in play
        const uint64_t iPoints = PointsOf(*o);
        (InLevelTwo(*room) ? iLevelTwo : iLevelOne) += iPoints;
    }
    EXPECT_GE(iLevelOne, 150000u) << "all of level 1, before the warp";
    EXPECT_GE(iLevelOne + iLevelTwo, 600000u) << "the whole game";
}

}  // namespace
