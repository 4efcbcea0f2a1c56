// Room spawners, the wide spawner, the hatcher and the dome brain: counts, capacities,
// pauses, and what a player death does to them.
#include <algorithm>

#include "EnemiesTestWorld.h"
#include "Game/Spawn_Death/Behaviour_DomeBrain.h"
#include "Game/Spawn_Death/Behaviour_EnemySpawner.h"
#include "Game/Spawn_Death/Behaviour_Spawner.h"
#include "Game/Spawn_Death/Behaviour_WideSpawner.h"

namespace enemytest {
namespace {

// No real room is involved here. The tests call the room and player callbacks on the component
// themselves, so each controls exactly when a spawner starts, stops and resumes.
class Spawners : public EnemiesWorld {
protected:
    template <class T>
    T* MakeSpawner(uint32_t iMax, const char* sPrefab = "Enemy_Grunt_Quellan") {
        eng::GameObject* go = world.CreateObject("Spawner");
        go->transform().SetPosition(eng::Vec3{1.0f, 0.5f, 0.0f});
        // The prefab list and the capacity are filled in before EndConstruction, so the component
        // is never out of construction with an empty list or a default capacity.
        world.BeginConstruction();
        T* s = go->AddComponent<T>();
        s->m_aSpawnPrefabs = {eng::Prefab::Load(sPrefab)};
        s->m_iMaxSpawn = iMax;
        world.EndConstruction();
        return s;
    }
};

TEST_F(Spawners, PlainSpawnerReleasesItsCapacityThenRemovesItself) {
    const eng::Ref<Behaviour_Spawner> spawner = MakeSpawner<Behaviour_Spawner>(3);
    const eng::Ref<eng::GameObject> handle(spawner->gameObject());
    spawner->OnRoomEnter();
    // The list gets one slot per possible spawn on room entry, before anything is released, so its
    // size shows the capacity and not the number spawned so far.
    ASSERT_EQ(spawner->m_aMyRoomObjects.size(), 3u);
    Seconds(1.0f);  // pauses are 0.2..0.5 + 0.35 s
    ASSERT_TRUE(spawner);
    EXPECT_GE(spawner->m_iSpawnCount, 1u);
    uint32_t iMostSpawned = 0;  // read frame by frame: the spent spawner removes itself
    // The longest pause is 0.5 + 0.35 = 0.85 s, so four steps take at most 3.4 s. The second
    // already run plus these 180 frames give 4 s. The loop also ends when the Ref goes empty,
    // since the count can't be read after that.
    for (int i = 0; i < 180 && spawner; ++i) {
        iMostSpawned = std::max(iMostSpawned, spawner->m_iSpawnCount);
        Frame();
    }
    EXPECT_EQ(iMostSpawned, 3u) << "never past its capacity";
    EXPECT_EQ(CountNamed("Enemy_Grunt_Quellan"), 3);
    EXPECT_FALSE(handle) << "the fourth step removes the spent spawner";
}

TEST_F(Spawners, LeavingTheRoomRemovesWhatItReleasedAndKeepsTheCount) {
    // Ten is more than the first two seconds can use up. With pauses of at least 0.55 s the
    // spawner still has capacity left when the room is entered again.
    auto* spawner = MakeSpawner<Behaviour_Spawner>(10);
    spawner->OnRoomEnter();
    Seconds(2.0f);
    const uint32_t iCount = spawner->m_iSpawnCount;
    ASSERT_GE(iCount, 2u);
    spawner->OnRoomExit();
    Frame();
    EXPECT_EQ(CountNamed("Enemy_Grunt_Quellan"), 0);
    Seconds(2.0f);
    EXPECT_EQ(spawner->m_iSpawnCount, iCount) << "nothing spawns outside the room";
    spawner->OnRoomEnter();
    Seconds(1.0f);
    EXPECT_GT(spawner->m_iSpawnCount, iCount) << "it resumes where it stopped";
}

TEST_F(Spawners, PlayerDeathPausesTheStreamAndRespawnRestartsIt) {
    // The capacity is large so that a halted count can only mean a pause, not a spent spawner.
    auto* spawner = MakeSpawner<Behaviour_Spawner>(40);
    spawner->OnRoomEnter();
    Seconds(1.0f);
    Stage::s_bPlayerAlive = false;
    spawner->OnPlayerHasDied();
    const uint32_t iCount = spawner->m_iSpawnCount;
    Seconds(2.0f);
    EXPECT_EQ(spawner->m_iSpawnCount, iCount);
    Stage::s_bPlayerAlive = true;
    spawner->OnPlayerRespawn();
    // No frame runs between the respawn call and this check, so the spawn has to happen inside the
    // call itself and not through a timer.
    EXPECT_EQ(spawner->m_iSpawnCount, iCount + 1) << "a respawn spawns at once";
}

TEST_F(Spawners, WideSpawnerHoldsBackWhileThePlayerIsLevelButKeepsChecking) {
    auto* spawner = MakeSpawner<Behaviour_WideSpawner>(10);
    // The spawner sits at y = 0.5, so the squared height difference is 0.01^2 = 0.0001, below
    // 0.04.
    player->transform().SetPosition(eng::Vec3{0.0f, 0.51f, 0.0f});  // within 0.2 squared = 0.04
    spawner->OnRoomEnter();
    Seconds(3.0f);
    EXPECT_EQ(spawner->m_iSpawnCount, 0u);
    // A pending timer shows that holding back reschedules the check. Without it the spawner would
    // stay silent after the player moved away.
    EXPECT_NE(spawner->m_iTimerHandle, 0u) << "the next check is scheduled";
    // The height difference is now 1.0, and its square is well over the limit.
    player->transform().SetPosition(eng::Vec3{0.0f, -0.5f, 0.0f});
    Seconds(1.0f);
    EXPECT_GE(spawner->m_iSpawnCount, 1u);
    for (auto& ref : spawner->m_aMyRoomObjects) {
        // A slot is empty when nothing was spawned into it or its enemy has gone, hence the null
        // check.
        if (eng::GameObject* o = ref.Get()) {
            EXPECT_LE(std::fabs(o->transform().Position().x - 1.0f), spawner->m_fWidth * 0.5f + 1e-4f);
        }
    }
}

TEST_F(Spawners, HatcherReleasesSixPerLifeIntoTheWave) {
    auto* hatcher = Spawned<Behaviour_EnemySpawner>("Enemy_Hatcher");
    ASSERT_NE(hatcher, nullptr);
    // With pauses of at most 0.2 s, six hatchlings need about 1.2 s, well inside the 4 s allowed.
    hatcher->m_fSpawnTimeMin = 0.1f;
    hatcher->m_fSpawnTimeMax = 0.2f;
    Frame();
    hatcher->OnRoomEnter();
    Seconds(4.0f);
    EXPECT_EQ(hatcher->m_iSpawnCount, 6u);
    EXPECT_EQ(Stage::s_aWave.size(), 6u) << "every hatchling joins the wave";
    EXPECT_EQ(hatcher->m_iTimerHandle, 0u) << "idle once spent";

    hatcher->OnPlayerHasDied();
    // Death resets the hatcher's own count but leaves the wave as it is, so the second life brings
    // the wave to 6 + 6 = 12.
    EXPECT_EQ(hatcher->m_iSpawnCount, 0u);
    hatcher->OnPlayerRespawn();
    Seconds(4.0f);
    EXPECT_EQ(hatcher->m_iSpawnCount, 6u);
    EXPECT_EQ(Stage::s_aWave.size(), 12u);
}

TEST_F(Spawners, HatcherMakesNothingWhileTheWaveIsFull) {
    auto* hatcher = Spawned<Behaviour_EnemySpawner>("Enemy_Hatcher");
    ASSERT_NE(hatcher, nullptr);
    hatcher->m_fSpawnTimeMin = 0.1f;
    hatcher->m_fSpawnTimeMax = 0.2f;
    Frame();
    Stage::s_bWaveFull = true;
    hatcher->OnRoomEnter();
    Seconds(3.0f);
    EXPECT_EQ(hatcher->m_iSpawnCount, 0u);
    EXPECT_EQ(CountNamed("Enemy_Seeker"), 0) << "nothing made only to be refused";
    // A spent hatcher also stops releasing, but its handle is 0. A live timer shows that this one
    // is only waiting for room.
    EXPECT_NE(hatcher->m_iTimerHandle, 0u) << "it keeps trying";
    Stage::s_bWaveFull = false;
    Seconds(2.0f);
    EXPECT_EQ(hatcher->m_iSpawnCount, 6u);
}

TEST_F(Spawners, QuietDomeBrainStartsLaunchingAfterTheFirstRespawn) {
    auto* brain = Spawned<Behaviour_DomeBrain>("Enemy_DomeBrain");
    ASSERT_NE(brain, nullptr);
    Frame();
    int iVisits = 0;
    // Each entry draws the brain's behaviour at random, and a zero timer marks the quiet outcome.
    // At 9 in 99 a visit, 2000 visits without one is practically impossible, so the cap only
    // guards against an endless loop.
    do {
        brain->OnRoomExit();
        brain->OnRoomEnter();
        ++iVisits;
    } while (brain->m_iTimerHandle != 0 && iVisits < 2000);
    ASSERT_EQ(brain->m_iTimerHandle, 0u) << "9 visits in 99 draw the quiet outcome";
    EXPECT_GE(brain->m_fInitSpawnDelay, 1.0f);
    EXPECT_LE(brain->m_fInitSpawnDelay, 9.0f);
    // The longest initial delay is 9 s, so an empty wave after 12 s means silence and not a launch
    // still to come.
    Seconds(12.0f);
    EXPECT_EQ(Stage::s_aWave.size(), 0u);

    brain->OnPlayerRespawn();
    // This is just over the longest pause of 10 s, so at least one launch must fall inside it.
    Seconds(10.5f);
    EXPECT_GE(Stage::s_aWave.size(), 1u) << "one missile every 1.5 to 10 s";
    EXPECT_LE(brain->m_iSpawned, brain->m_iNumMissiles);
}

}  // namespace
}  // namespace enemytest
