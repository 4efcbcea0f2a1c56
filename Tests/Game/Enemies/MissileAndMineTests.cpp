// Missiles, proximity triggers and mines: the quintic launch, wall bounces, the trigger band,
// the mine's countdown, its spikes and what the player's death does to it.
#include <cmath>

#include "EnemiesTestWorld.h"
#include "Game/Bullets/BulletMovement.h"
#include "Game/Misc/ExplodingMine.h"
#include "Game/Misc/MissileMoveForwardBounceOffBrakkusWalls.h"
#include "Game/Misc/MissleMovement.h"
#include "Game/Triggers/TriggerMineExplosion.h"
#include "Game/Triggers/TriggerMissleMovement.h"

namespace enemytest {
namespace {

// One sample of the launch curve: a time and the displacement expected from the single step taken
// at that time.
struct LaunchCase {
    float t;
    float fExpected;  // displacement of one step at speed 3 along (0, 1), both deltas 1/60
};

class MissileLaunch : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(MissileLaunch, AcceleratesAsTToTheFifthThenFlatOut) {
    const eng::Vec2 d = MissleMovement::StepDisplacement({0, 1}, 3.0f, GetParam().t, kFrame, kFrame);
    EXPECT_NEAR(d.y, GetParam().fExpected, 1e-6f);
    EXPECT_FLOAT_EQ(d.x, 0.0f);
}

// Below t = 1 the speed is scaled by t to the fifth: 0.5^5 = 0.03125, so the step is 0.03125 * 3 /
// 60 = 0.0015625. From t = 1 on the factor stays at 1 and the step is 3 / 60 = 0.05, which is why
// t = 1 and t = 2 expect the same value.
INSTANTIATE_TEST_SUITE_P(Times, MissileLaunch,
                         ::testing::Values(LaunchCase{0.0f, 0.0f}, LaunchCase{0.5f, 0.03125f * 3.0f * kFrame},
                                           LaunchCase{1.0f, 3.0f * kFrame}, LaunchCase{2.0f, 3.0f * kFrame}));

struct BounceCase {
    // It becomes the suffix of the test's name, so it must be unique within the suite and hold
    // only letters, digits and underscores.
    const char* name;
    eng::Vec2 vPos;
    int32_t iBounces;
    eng::Vec3 vTrajAfter;  // from (1, 1)
};

class CruiseMissileBounces : public ::testing::TestWithParam<BounceCase> {};

TEST_P(CruiseMissileBounces, CountsEachWallAndACornerTwice) {
    const BounceCase& c = GetParam();
    eng::Vec3 v{1, 1, 0};
    // Bounce does two things: it returns the number of walls met and flips the matching components
    // of v in place. Both results are checked, because a right count with a wrong direction would
    // still send the missile out of the room.
    EXPECT_EQ(MissileMoveForwardBounceOffBrakkusWalls::Bounce(c.vPos, {1.8f, 0.925f}, v), c.iBounces);
    EXPECT_EQ(v, c.vTrajAfter);
}

INSTANTIATE_TEST_SUITE_P(Walls, CruiseMissileBounces,
                         ::testing::Values(BounceCase{"inside", {0, 0}, 0, {1, 1, 0}},
                                           BounceCase{"right", {1.8f, 0}, 1, {-1, 1, 0}},
                                           BounceCase{"top_at_nose", {0, 0.87f}, 1, {1, -1, 0}},
                                           BounceCase{"corner", {-1.85f, -0.99f}, 2, {-1, -1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BandCase {
    const char* name;
    eng::Vec2 vPlayer;
    EPlayerTriggerArea iZone;
    bool bInRange;
};

class TriggerBand : public ::testing::TestWithParam<BandCase> {};

TEST_P(TriggerBand, AVerticalBandNotACircle) {
    const BandCase& c = GetParam();
    EXPECT_EQ(TriggerInRangeOfPlayer::InBand({0, 0}, c.vPlayer, 0.5f, c.iZone), c.bInRange);
}

INSTANTIATE_TEST_SUITE_P(Zones, TriggerBand,
                         ::testing::Values(BandCase{"far_above", {0.4f, 3.0f}, EPlayerTriggerArea::_ABOVE, true},
                                           BandCase{
                                               "below_for_above", {0.0f, -0.1f}, EPlayerTriggerArea::_ABOVE, false},
                                           BandCase{"below", {0.0f, -0.1f}, EPlayerTriggerArea::_BELOW, true},
                                           BandCase{"too_wide", {0.5f, 0.2f}, EPlayerTriggerArea::_ANY, false},
                                           BandCase{"any", {-0.49f, -2.0f}, EPlayerTriggerArea::_ANY, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Spike directions run clockwise from straight up. With four spikes each index adds a quarter
// turn, so index 1 points right and index 3 left.
TEST(MineSpikes, FourSpikesGoUpRightDownLeft) {
    const eng::Vec2 expected[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    for (int i = 0; i < 4; ++i) {
        const eng::Vec2 v = ExplodingMine::SpikeDirection(i, 4, 0.0f);
        EXPECT_NEAR(v.x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(v.y, expected[i].y, 1e-5f) << i;
    }
}

class MissilesAndMines : public EnemiesWorld {};

TEST_F(MissilesAndMines, CruiseMissileDiesThroughItsHitPointsOnItsSecondCorner) {
    // The missile starts at the origin and aims at the player. From (-1, -1) the unit direction is
    // -0.7071 on each axis, the value checked after the first frame.
    player->transform().SetPosition(eng::Vec3{-1.0f, -1.0f, 0.0f});
    eng::GameObject* go = Instance("EnemyBullet_CruiseMissile", {0.0f, 0.0f, 0.0f});
    ASSERT_NE(go, nullptr);
    const eng::Ref<eng::GameObject> handle(go);  // reads empty once the missile is gone (and freed)
    auto* missile = go->GetComponent<MissileMoveForwardBounceOffBrakkusWalls>();
    Frame();
    ASSERT_NE(missile, nullptr);
    EXPECT_NEAR(missile->m_vTraj.x, -std::sqrt(0.5f), 1e-4f);
    // Starting the count from zero leaves only the two corners placed below to be counted.
    missile->m_iBounceCount = 0;
    // x = 1.85 is past the side limit and y = 0.9 is past the point where the nose meets the top
    // wall, so one frame adds two bounces.
    go->transform().SetPosition(eng::Vec3{1.85f, 0.9f, 0.0f});  // first corner
    Frame();
    EXPECT_EQ(missile->m_iBounceCount, 2);
    // This corner would bring the count to four. The missile must be gone within two frames, so
    // only the handle is read afterwards and never the raw pointers.
    go->transform().SetPosition(eng::Vec3{-1.85f, -0.99f, 0.0f});  // second corner
    Frame(2);
    EXPECT_FALSE(handle);
}

TEST_F(MissilesAndMines, CruiseMissileFreezesWhileThePlayerIsDead) {
    eng::GameObject* go = Instance("EnemyBullet_CruiseMissile", {0.5f, 0.0f, 0.0f});
    ASSERT_NE(go, nullptr);
    Frame();
    // The position is sampled after the flag goes down and compared exactly, so even one further
    // step of movement in the 30 frames would fail the test.
    Stage::s_bPlayerAlive = false;
    const eng::Vec3 vAt = go->transform().Position();
    Frame(30);
    EXPECT_EQ(go->transform().Position(), vAt);
}

TEST_F(MissilesAndMines, TriggeredMissileWaitsForThePlayerThenFliesOnce) {
    eng::GameObject* go = Instance("Enemy_TriggeredMissile", {0.0f, -0.6f, 0.0f});
    ASSERT_NE(go, nullptr);
    const eng::Ref<eng::GameObject> handle(go);
    auto* missile = go->GetComponent<MissleMovement>();
    auto* trigger = go->GetComponent<TriggerMissleMovement>();
    Frame();
    RoomEnter(go);
    // The player is 1.0 to the side, outside the trigger's band. Moving to x = 0.1 below keeps the
    // same height, so the sideways offset alone sets the missile off.
    player->transform().SetPosition(eng::Vec3{1.0f, 0.5f, 0.0f});
    Frame(10);
    EXPECT_FALSE(missile->m_bIsMoving) << "the player is outside the band";
    player->transform().SetPosition(eng::Vec3{0.1f, 0.5f, 0.0f});
    Frame();
    EXPECT_TRUE(missile->m_bIsMoving);
    EXPECT_FALSE(trigger->Enabled()) << "it fires once";
    Seconds(1.2f);  // 0.5 up during the first second's ease-in, then 3 a second: near y = 0.5
    ASSERT_TRUE(handle) << "still inside the room";
    EXPECT_GT(go->transform().Position().y, -0.6f + 0.5f);
    // Two more seconds at 3 a second is 6 units of travel, far beyond the room, whose upper limit
    // is under 1.
    Seconds(2.0f);
    EXPECT_FALSE(handle) << "removed once it leaves the room";
}

TEST_F(MissilesAndMines, MineCountsDownThenThrowsItsSpikesAndGoes) {
    eng::GameObject* go = Instance("Enemy_Mine", {0.0f, 0.0f, 0.0f});
    ASSERT_NE(go, nullptr);
    const eng::Ref<eng::GameObject> handle(go);
    auto* mine = go->GetComponent<ExplodingMine>();
    // Fixing the count here makes the number of spikes expected at the end independent of the
    // template's own setting.
    mine->m_iSpikeCount = 4;
    player->transform().SetPosition(eng::Vec3{1.5f, 0.0f, 0.0f});
    Frame();
    RoomEnter(go);
    Frame(5);
    // A timer handle of 0 means that no countdown is pending. The tests use it to tell an idle
    // mine from an armed one.
    EXPECT_EQ(mine->m_iTimerHandle, 0u) << "idle while the player is away";
    player->transform().SetPosition(eng::Vec3{0.4f, 0.0f, 0.0f});
    Frame();
    EXPECT_NE(mine->m_iTimerHandle, 0u) << "armed";
    // The mine must still exist 0.9 s after arming and be gone by 1.1 s, which brackets the
    // countdown without relying on an exact frame.
    Seconds(0.9f);
    EXPECT_TRUE(handle);
    Seconds(0.2f);
    EXPECT_FALSE(handle);
    EXPECT_EQ(CountNamed("EnemyBullet_Spike"), 4);
}

TEST_F(MissilesAndMines, PlayerDeathSetsOffAnArmedMineAndLeavesAnIdleOneAlone) {
    eng::GameObject* armed = Instance("Enemy_Mine", {0.0f, 0.0f, 0.0f});
    // This mine is 1.8 from the player and the other only 0.3, so one room entry leaves one mine
    // armed and one idle.
    eng::GameObject* idle = Instance("Enemy_Mine", {1.5f, 0.0f, 0.0f});
    ASSERT_NE(armed, nullptr);
    ASSERT_NE(idle, nullptr);
    const eng::Ref<eng::GameObject> armedHandle(armed);
    player->transform().SetPosition(eng::Vec3{-0.3f, 0.0f, 0.0f});
    Frame();
    RoomEnter(armed);
    RoomEnter(idle);
    Frame();
    ASSERT_NE(armed->GetComponent<ExplodingMine>()->m_iTimerHandle, 0u);
    PlayerDied(armed);
    // Both mines get the same call, so the different outcome can come only from whether a
    // countdown was running.
    PlayerDied(idle);
    Frame();
    EXPECT_FALSE(armedHandle) << "an armed mine goes off at once";
    EXPECT_TRUE(idle->IsAlive());
    // The trigger has to stay enabled, or the surviving mine could not be armed later.
    EXPECT_TRUE(idle->GetComponent<TriggerMineExplosion>()->Enabled());
}

TEST_F(MissilesAndMines, AMineShotDuringItsCountdownNeverExplodes) {
    eng::GameObject* go = Instance("Enemy_Mine", {0.0f, 0.0f, 0.0f});
    ASSERT_NE(go, nullptr);
    player->transform().SetPosition(eng::Vec3{0.2f, 0.0f, 0.0f});
    Frame();
    RoomEnter(go);
    Frame();
    // The mine is removed while its countdown is pending. The 1.5 s that follow outlast the
    // countdown, so a timer that survived its owner would show up as spikes.
    world.Destroy(go);
    Seconds(1.5f);
    EXPECT_EQ(CountNamed("EnemyBullet_Spike"), 0);
}

}  // namespace
}  // namespace enemytest
