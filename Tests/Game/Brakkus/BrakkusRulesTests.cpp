// The arena's rules on their own: power-up dealing, safe spawn positions, list capacities, the
// block transition's timing, the bounds rule and the attract-mode pilot's decisions. A bare
// world; no scene files.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/World.h"
#include "Game/Misc/BrakkusScreenTransition.h"
#include "Game/RoomControllers/rc_BrakkusController.h"
#include "Global/AutoplayPilot.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameMode.h"
#include "Global/GameMode_Brakkus.h"

namespace {

// Checks the arena's rules in an almost empty world, without loading a scene. ArenaRules supplies
// a controller on a bare object for the position and list tests, while power-up dealing, room
// bounds and the pilot are plain static calls that need no fixture. TransitionTiming builds a
// screen transition of a chosen size and notes the frame on which its cover message arrives.
// Messenger and TimerManager are shared by the whole process, so ArenaRules clears both before and
// after each test, and TransitionTiming clears the messenger.
class ArenaRules : public ::testing::Test {
protected:
    // The clearing comes first, since it would also wipe whatever the new controller registers.
    // The room origin is set by hand to the value the game mode reports.
    void SetUp() override {
        Messenger::ClearAll();
        TimerManager::ClearAll();
        rc = world.CreateObject("ROOM_SpawnRoom")->AddComponent<rc_BrakkusController>();
        rc->m_vRoomOrigin = GameMode_Brakkus::GetRoomOrigin();
    }
    void TearDown() override {
        Messenger::ClearAll();
        TimerManager::ClearAll();
    }
    eng::GameObject* Thing(const char* name = "Thing") { return world.CreateObject(name); }
    void Frame() { world.RunFrame(1.0f / 60.0f, false); }

    // Declared before the world, so it is built first and destroyed last and also captures what
    // the world logs while it is torn down.
    eng::LogCapture log{true};
    eng::World world;
    rc_BrakkusController* rc = nullptr;
};

// The rule by index i: below k-1 the drawn index, at k-1 the laser, from k on nothing. For k=3,
// n=5, enemies 0 and 1 get 7, enemy 2 gets -1, and enemies 3 and 4 get -2. With k=0 no index
// matches k-1, so nobody carries a laser.
TEST(ArenaPowerups, TheFirstKEnemiesCarryDropsAndTheKthTheTripleLaser) {
    // -1 = triple laser, -2 = nothing, otherwise the drawn list index (here always 7).
    struct Case {
        int k, n;
        std::vector<int> slots;
    } cases[] = {
        {3, 5, {7, 7, -1, -2, -2}}, {1, 4, {-1, -2, -2, -2}}, {0, 3, {-2, -2, -2}},
        {4, 4, {7, 7, 7, -1}},      {6, 2, {7, 7}},  // more carriers than enemies: the laser is never reached
    };
    for (const Case& c : cases) {
        std::vector<int> got;
        for (int i = 0; i < c.n; ++i) got.push_back(rc_BrakkusController::PowerupSlotFor(i, c.k, 7));
        EXPECT_EQ(got, c.slots) << "k=" << c.k << " n=" << c.n;
    }
}

TEST_F(ArenaRules, SpawnPositionsStayInTheArenaAndOffItsCentre) {
    // A fixed seed makes the 20000 draws the same on each run, so a failure can be repeated.
    eng::Random::Global().SetSeed(1234);
    const eng::Vec2 o = GameMode_Brakkus::GetRoomOrigin();
    EXPECT_EQ(o, (eng::Vec2{0.0f, -0.08f}));
    float fClosest = 10.0f;
    for (int i = 0; i < 20000; ++i) {
        const eng::Vec2 p = rc->FindSafePosition();
        const eng::Vec2 d = p - o;
        fClosest = std::fmin(fClosest, d.Length());
        // ASSERT stops at the first bad position instead of reporting thousands; the 1e-5 allows
        // for float rounding at the edge.
        ASSERT_LE(std::fabs(d.x), Types::s_fBrakkusRoomBoundsX + 1e-5f);
        ASSERT_LE(std::fabs(d.y), Types::s_fBrakkusRoomBoundsY + 1e-5f);
    }
    // The closest draw is held from both sides. It must stay beyond the minimum distance, yet a
    // rule that pushed positions much too far out would fail the 0.7 check.
    EXPECT_GT(fClosest, Types::s_fBRAK_MinDistanceToPlayer);
    EXPECT_LT(fClosest, 0.7f) << "the whole ring outside the centre is used";
}

TEST_F(ArenaRules, ListsHoldTheirCapacityAndAFullListDestroysTheNewcomer) {
    // Pointers to members let one loop test three lists that differ only in their functions,
    // counter and capacity.
    struct Case {
        const char* list;
        int capacity;
        int (rc_BrakkusController::*add)(eng::GameObject*);
        bool (rc_BrakkusController::*canSpawn)() const;
        // One less than the capacity. With 511 objects in a list of 512, CanSpawn already says no,
        // but Add still accepts the 512th.
        int spawnLimit;  // the count at which spawners are told no
        const int32_t rc_BrakkusController::*count;
    } cases[] = {
        {"room objects", 512, &rc_BrakkusController::AddRoomObject, &rc_BrakkusController::CanSpawnRoomObject, 511,
         &rc_BrakkusController::m_iRoomObjectCount},
        {"spawned items", 512, &rc_BrakkusController::AddRoomItem, &rc_BrakkusController::CanSpawnItem, 511,
         &rc_BrakkusController::m_iRoomSpawnedItemCount},
        {"obstacles", 64, &rc_BrakkusController::AddRoomObstacle, &rc_BrakkusController::CanSpawnRoomObstacle, 63,
         &rc_BrakkusController::m_iRoomObstacleCount},
    };
    // A local, not the member: GCC 12's vptr check reads a stale `this` for a member named
    // in a member-pointer call.
    rc_BrakkusController* arena = rc;
    for (const Case& c : cases) {
        for (int i = 0; i < c.capacity; ++i) {
            // Asked before the add, so i is the number of entries held at that moment.
            EXPECT_EQ((arena->*c.canSpawn)(), i < c.spawnLimit) << c.list << " at " << i;
            ASSERT_EQ((arena->*c.add)(Thing()), i + 1) << c.list;
        }
        eng::GameObject* extra = Thing("Extra");
        // Taken before the add, because a full list destroys the object it is given.
        eng::Ref<eng::GameObject> ref(extra);
        EXPECT_EQ((arena->*c.add)(extra), c.capacity) << c.list << ": a full list is not written past";
        EXPECT_EQ(arena->*c.count, c.capacity);
        // The refused object's destruction is complete only once a frame has run.
        Frame();
        EXPECT_FALSE(ref) << c.list << ": the refused object is destroyed, not left untracked";
    }
    // The vectors have a fixed size: m_aRoomOptionals is 64 long although this test adds nothing
    // to it. Use the counters, not size(), to learn how many entries are in use.
    EXPECT_EQ(rc->m_aBrakRoomObjects.size(), 512u);
    EXPECT_EQ(rc->m_aSpawnPositions.size(), 512u);
    EXPECT_EQ(rc->m_aRoomObstacles.size(), 64u);
    EXPECT_EQ(rc->m_aRoomOptionals.size(), 64u);
    EXPECT_TRUE(log.Contains("list is full"));
}

TEST_F(ArenaRules, ARegisteredObjectKeepsItsPositionAndHoldsTheWaveOpen) {
    eng::GameObject* go = Thing();
    // Set before registering, because the position is recorded by AddRoomObject; no frame runs
    // before it is read back.
    go->transform().SetPosition(eng::Vec3{0.5f, 0.25f, 0.0f});
    rc->AddRoomObject(go);
    EXPECT_EQ(rc->GetSpawnPosition(0), (eng::Vec3{0.5f, 0.25f, 0.0f}));
    EXPECT_EQ(rc->GetSpawnPosition(9999), eng::Vec3{}) << "out of range reads as the origin";
    EXPECT_TRUE(rc->WaveHasLiveObjects());
    world.Destroy(go);
    // The test never takes the entry off the list. After this frame the controller has to notice
    // by itself that the object is gone.
    Frame();
    EXPECT_FALSE(rc->WaveHasLiveObjects()) << "a destroyed object no longer holds the wave";
}

// Runs a transition frame by frame and records when it reports that the screen is covered. Make
// must come first in a test, since it creates the transition and registers the listener.
class TransitionTiming : public ::testing::Test {
protected:
    // A sweep of `rows` rows (no cells) over `frames` frames, counting the cover events.
    void Make(int frames, int rows) {
        Messenger::ClearAll();
        t = world.CreateObject("Transition")->AddComponent<BrakkusScreenTransition>();
        // The frames are null because only their number matters to the timing.
        t->m_aAnimationFrames.assign(static_cast<size_t>(frames), nullptr);
        t->m_aRows.resize(static_cast<size_t>(rows));
        Messenger::AddListener(Types::s_sBRAK_ScreenTransitionFull, Callback(this, &TransitionTiming::Full, m_life));
        // Runs the transition's first activation outside the count: `frame` is still 0 when a test
        // calls BeginTransition.
        world.RunFrame(1.0f / 60.0f, false);
    }
    // The listener points at this fixture, so it is removed before the fixture goes away.
    void TearDown() override { Messenger::ClearAll(); }
    void Full() { fullAt.push_back(frame); }
    // Raises the counter before running the frame, so a message sent in the first frame after
    // BeginTransition is recorded as 1.
    void Step(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            world.RunFrame(1.0f / 60.0f, false);
        }
    }
    LifeToken m_life;
    eng::LogCapture log{true};
    eng::World world;
    BrakkusScreenTransition* t = nullptr;
    std::vector<int> fullAt;
    int frame = 0;
};

TEST_F(TransitionTiming, TwentyFramesOverEightRowsCoverOnFrameTwelve) {
    Make(20, 8);
    t->BeginTransition();
    // Runs well past frame 12, so that a second cover message or a transition that never stops
    // would show.
    Step(30);
    EXPECT_EQ(fullAt, std::vector<int>{12});
    EXPECT_FALSE(t->IsUpdating());
}

TEST_F(TransitionTiming, ASecondBeginRestartsTheCountAndStillCoversOnce) {
    Make(20, 8);
    t->BeginTransition();
    Step(5);
    t->BeginTransition();
    Step(30);
    // 5 frames of the abandoned sweep plus 12 of the new one. A single entry shows that the first
    // sweep never reported.
    EXPECT_EQ(fullAt, std::vector<int>{17});
}

// Make's own frame is enough to produce the message; the transition is never begun.
TEST_F(TransitionTiming, TooFewFramesAreReportedAtFirstActivation) {
    Make(10, 8);
    EXPECT_TRUE(log.Contains("BrakkusScreenTransition: 10 frames for 8 rows"));
}

// Around the origin at y -0.04 the edges lie at x -1.92 and 1.92 and y -1.12 and 1.04, so the room
// reaches 1.92 across and 1.08 up and down. The fudge moves the edges outwards: with 0.05 the
// limit is 1.97, which lets -1.95 in and keeps 2.0 out.
TEST(RoomBounds, LeftAndBottomEdgesAreOutsideRightAndTopInside) {
    const eng::Vec2 o{0.0f, -0.04f};
    struct Case {
        eng::Vec2 p;
        float fudge;
        bool inside;
    } cases[] = {
        {{-1.92f, 0.0f}, 0.0f, false}, {{1.92f, 0.0f}, 0.0f, true},   {{0.0f, -1.12f}, 0.0f, false},
        {{0.0f, 1.04f}, 0.0f, true},   {{-1.95f, 0.0f}, 0.05f, true}, {{2.0f, 0.0f}, 0.05f, false},
        {{0.0f, 0.0f}, 0.0f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameMode::IsInsideRoom(c.p, o, c.fudge), c.inside) << c.p.x << "," << c.p.y << " fudge " << c.fudge;
}

TEST(Pilot, MovesAwayFromANearEnemyAndFiresAtTheNearest) {
    const eng::Vec2 lo{-1.76f, -0.92f}, hi{1.76f, 0.84f};
    // The second enemy is 1.3 away to the west, so aiming at it, or at a mean of the two, would
    // fail the check on the fire direction.
    const std::vector<eng::Vec2> enemies = {{0.2f, 0.0f}, {-1.2f, 0.5f}};
    const auto s = AutoplayPilot::Decide({0.0f, 0.0f}, enemies, {}, lo, hi, 0.55f, 0.7f, 0.0f);
    EXPECT_GT(s._vFire.x, 0.99f) << "aims at the enemy 0.2 to the east";
    EXPECT_LT(s._vMove.x, 0.0f) << "backs away from it";
    // With no enemies or bullets, the wall 0.02 to the right, at hi.x 1.76, is the only thing left
    // to move away from.
    const auto wall = AutoplayPilot::Decide({1.74f, 0.0f}, {}, {}, lo, hi, 0.55f, 0.7f, 0.0f);
    EXPECT_LT(wall._vMove.x, 0.0f) << "leaves the wall";
    EXPECT_EQ(wall._vFire, eng::Vec2{}) << "nothing to shoot at";
    // The bullet is 0.18 above the ship at the same x, so the escape must show in y.
    const std::vector<eng::Vec2> bullets = {{0.0f, 0.1f}};
    const auto dodge = AutoplayPilot::Decide({0.0f, -0.08f}, {}, bullets, lo, hi, 0.55f, 0.7f, 0.0f);
    EXPECT_LT(dodge._vMove.y, 0.0f) << "steps away from a bullet just above";
}

}  // namespace
