// The player's guns: the eight-direction snap, what each class fires, the multiplier wear and
// the firing runs.
#include <cmath>

#include "GunsTestWorld.h"
#include "Player/PlayerGun_DoubleShot.h"
#include "Player/PlayerGun_TripleShot.h"
#include "Player/PlayerGun_TripleShot_Spread.h"

namespace gunstest {
namespace {

// Checks the aim arithmetic as plain functions first, then fires real guns in a world and reads
// back their bullets, counters and score multiplier. Stick turns an angle and a length into a
// stick position. SetCanFire begins and ends a run: the first shot comes at once unless a delay is
// given, and later ones come from a timer on the game clock. The layout test therefore switches a
// gun on and off without a frame between, which leaves one shot still at the muzzle.
eng::Vec2 Stick(float degrees, float length = 1.0f) { return eng::Vec2::FromAngleDegrees(degrees) * length; }

TEST(PlayerGunAim, SnapsTheStickToEightDirections) {
    struct Case {
        eng::Vec2 stick;
        eng::Vec2 expected;
    };
    // The borders lie at 30 and 60 degrees, so a diagonal covers 30 degrees and a straight
    // direction 60. An axis counts when its share of the direction is over one half: sin 31 is
    // 0.515 and gives {1, 1}, while sin 29 is 0.485 and gives {1, 0}. Diagonal results keep both
    // parts at full 1.
    const Case cases[] = {
        {Stick(0), {1, 0}},     {Stick(29), {1, 0}},       {Stick(31), {1, 1}},    {Stick(45), {1, 1}},
        {Stick(59), {1, 1}},    {Stick(61), {0, 1}},       {Stick(90), {0, 1}},    {Stick(135), {-1, 1}},
        {Stick(180), {-1, 0}},  {Stick(-155), {-1, 0}},    {Stick(225), {-1, -1}}, {Stick(270), {0, -1}},
        {Stick(315), {1, -1}},  {Stick(45, 0.2f), {1, 1}},  // only the direction counts
        {{0.6f, 0.8f}, {1, 1}}, {{0, 0}, {0, 0}},           // no aim stays no aim
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stick (" << c.stick.x << ", " << c.stick.y << ")");
        EXPECT_EQ(PlayerGun::SnapToEightDirections(c.stick), c.expected);
    }
}

TEST(PlayerGunAim, SidewaysAxisOfEachDirection) {
    const float h = std::sqrt(0.5f);
    struct Case {
        eng::Vec2 fire;
        eng::Vec2 axis;
    };
    // The axis has length 1 even for the longer diagonal aims, and opposite directions share one
    // axis. Firing up or down therefore lays the barrels out in the same left-to-right order.
    const Case cases[] = {{{0, 1}, {1, 0}},  {{0, -1}, {1, 0}}, {{1, 0}, {0, 1}},  {{-1, 0}, {0, 1}},
                          {{1, 1}, {h, -h}}, {{-1, 1}, {h, h}}, {{1, -1}, {h, h}}, {{-1, -1}, {h, -h}}};
    for (const Case& c : cases) {
        const eng::Vec2 a = PlayerGun::SidewaysAxis(c.fire);
        EXPECT_NEAR(a.x, c.axis.x, 1e-5f) << c.fire.x << "," << c.fire.y;
        EXPECT_NEAR(a.y, c.axis.y, 1e-5f) << c.fire.x << "," << c.fire.y;
    }
}

class PlayerGuns : public GunsWorld {
protected:
    /// Positions and flight directions of the bullets a gun put in flight, in ring order.
    struct Shot {
        eng::Vec2 at;
        eng::Vec2 dir;
    };
    // Slots are read from 0 upward, which matches the order of launch only until the ring wraps
    // around. The callers here use a new gun for each shot.
    std::vector<Shot> InFlight(GunBase* gun) {
        std::vector<Shot> out;
        for (uint32_t i = 0; i < gun->m_aBulletPool.size(); ++i)
            if (BulletMovement* b = gun->BulletAt(i); b && b->IsInFlight())
                out.push_back({b->gameObject()->transform().Position().xy(), b->m_vTrajectory});
        return out;
    }
    static void ExpectNear(eng::Vec2 a, eng::Vec2 b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    }
};

TEST_F(PlayerGuns, EachClassLaysOutItsShot) {
    const float h = std::sqrt(0.5f);
    const eng::Vec2 up{0, 1};
    struct Case {
        const char* gun;
        eng::Vec2 aim;
        std::vector<Shot> expected;
    };
    // Straight up is 90 degrees, so these are the outer bullets of a fan that opens 8 degrees to
    // each side.
    const eng::Vec2 d8 = eng::Vec2::FromAngleDegrees(98), dm8 = eng::Vec2::FromAngleDegrees(82);
    const Case cases[] = {
        {"Gun_ShotSingle", up, {{{0, 0.1f}, up}}},
        {"Gun_ShotDouble", up, {{{-0.04f, 0.1f}, up}, {{0.04f, 0.1f}, up}}},
        {"Gun_LaserTriple", up, {{{-0.05f, 0.1f}, up}, {{0, 0.1f}, up}, {{0.05f, 0.1f}, up}}},
        {"Gun_ShotTriple", up, {{{0, 0.1f}, d8}, {{0, 0.1f}, up}, {{0, 0.1f}, dm8}}},
        // Diagonals are not normalised: the shot starts sqrt(2) times farther ahead.
        {"Gun_ShotSingle", {1, 1}, {{{0.1f, 0.1f}, {h, h}}}},
        {"Gun_ShotDouble", {1, 0}, {{{0.1f, -0.04f}, {1, 0}}, {{0.1f, 0.04f}, {1, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        GunBase* gun = Gun(c.gun);
        ASSERT_NE(gun, nullptr);
        Frame();
        gun->UpdateFireDirection(c.aim);
        gun->SetCanFire(true, -1, true);
        gun->SetCanFire(false, -1, true);
        const auto shots = InFlight(gun);
        ASSERT_EQ(shots.size(), c.expected.size());
        for (size_t i = 0; i < shots.size(); ++i) {
            ExpectNear(shots[i].at, c.expected[i].at, "position");
            ExpectNear(shots[i].dir, c.expected[i].dir, "direction");
        }
        world.Destroy(gun->gameObject());
        Frame();
    }
}

TEST_F(PlayerGuns, FiringWearsTheMultiplierDown) {
    struct Case {
        const char* gun;
        std::vector<int> countAfterShot;
    };
    // The count rises by the bullets in a shot. On reaching 7 or more it returns to 0 and the
    // multiplier falls by one; the excess is dropped, so a double shot goes 6, 8 and then 0, not
    // 1.
    const Case cases[] = {
        {"Gun_ShotSingle", {1, 2, 3, 4, 5, 6, 0, 1}},  // the 7th bullet drops it
        {"Gun_ShotDouble", {2, 4, 6, 0, 2}},           // every 4th shot
        {"Gun_ShotTriple", {3, 6, 0, 3, 6, 0}},        // every 3rd shot, back to 0
        {"Gun_LaserTriple", {3, 6, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        auto* gun = Gun<PlayerGun>(c.gun);
        ASSERT_NE(gun, nullptr);
        Frame();
        state->m_iScoreMultiplier = 5;
        uint32_t expectedMultiplier = 5;
        gun->SetCanFire(true, 0, false);  // enabled; each Fire below is one shot
        for (int count : c.countAfterShot) {
            gun->Fire();
            TimerManager::ClearAll();  // the run's next shot is ours to make
            if (count == 0) --expectedMultiplier;
            EXPECT_EQ(gun->m_iBulletCount, count);
            EXPECT_EQ(state->m_iScoreMultiplier, expectedMultiplier);
        }
        world.Destroy(gun->gameObject());
        Frame();
    }
}

TEST_F(PlayerGuns, HeldFireDropsTheMultiplierEverySeventhShotButNeverBelowOne) {
    auto* gun = Gun<PlayerGun>("Gun_ShotSingle");
    ASSERT_NE(gun, nullptr);
    Frame();
    state->m_iScoreMultiplier = 5;
    gun->UpdateFireDirection({0, 1});
    gun->SetCanFire(true, -1, true);  // shot 1 at once, then one every 0.0625 s
    int shots = 1;
    // Shots are counted by watching the bullet count change, which also works at the reset from 6
    // to 0. A shot every 0.0625 s is one in 3.75 frames, so no frame can hide two of them. The
    // guard ends the loop if the gun stops firing.
    auto runTo = [&](int target) {
        for (int guard = 0; shots < target && guard < 1000; ++guard) {
            const int before = gun->m_iBulletCount;
            Frame();
            if (gun->m_iBulletCount != before) ++shots;
        }
    };
    runTo(6);
    EXPECT_EQ(state->m_iScoreMultiplier, 5u);
    runTo(7);
    EXPECT_EQ(state->m_iScoreMultiplier, 4u);
    runTo(14);
    EXPECT_EQ(state->m_iScoreMultiplier, 3u);
    // Sixty shots contain eight resets, which would take 5 down to -3 without the floor at 1.
    runTo(60);
    EXPECT_EQ(state->m_iScoreMultiplier, 1u);
}

TEST_F(PlayerGuns, RunsStartOnceStopAndRestartAtOnce) {
    auto* gun = Gun<PlayerGun>("Gun_ShotSingle");
    ASSERT_NE(gun, nullptr);
    Frame();
    gun->UpdateFireDirection({1, 0});
    gun->SetCanFire(true, -1, true);
    EXPECT_EQ(gun->m_iPoolIndex, 1u);
    gun->SetCanFire(true, -1, true);  // a run in progress is not restarted
    EXPECT_EQ(gun->m_iPoolIndex, 1u);
    gun->SetCanFire(false, -1, true);
    Frame(30);
    EXPECT_EQ(gun->m_iPoolIndex, 1u);  // the pending shot was cancelled
    gun->SetCanFire(true, -1, true);   // pressing again fires at once
    EXPECT_EQ(gun->m_iPoolIndex, 2u);
    gun->SetCanFire(false, -1, true);

    gun->SetCanFire(true, 0.25f, true);  // delayed start
    EXPECT_EQ(gun->m_iPoolIndex, 2u);
    // The delay of 0.25 s is 15 frames. The shot after it would come at 0.3125 s, in frame 19, so
    // 16 frames see exactly one.
    Frame(16);
    EXPECT_EQ(gun->m_iPoolIndex, 3u);
    gun->SetCanFire(false, -1, true);

    // With the game clock paused no timer runs, so no gun fires.
    gun->SetCanFire(true, -1, true);
    const uint32_t index = gun->m_iPoolIndex;
    TimerManager::PauseGame();
    Frame(30);
    EXPECT_EQ(gun->m_iPoolIndex, index);
    TimerManager::UnPauseGame();
    Frame(5);
    EXPECT_GT(gun->m_iPoolIndex, index);
}

}  // namespace
}  // namespace gunstest
