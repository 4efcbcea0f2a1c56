// The wanderer's aim and re-aim rules, the bouncing ball off the room's edges and off walls,
// the line shuttle and the drifting body.
#include <cmath>

#include "Game/Transforms/BounceAroundEnvironment.h"
#include "Game/Transforms/BounceBetweenLine.h"
#include "Game/Transforms/MoveAlongVectorRigidBody.h"
#include "Game/Transforms/MoveTowardRandomPointInRoom.h"
#include "Game/Transforms/MoveTowardRandomPointInRoom_RoomObject.h"
#include "Global/Util/Tools/Line.h"
#include "MovementTestWorld.h"

namespace movement_test {

using WanderBounceTest = MovementWorld;

// Calls the static fold directly, so no world, body or timer takes part. The target is judged by
// its offset from the room's origin, not by its raw coordinates: x = 4.0 stays because it is only
// 0.16 from an origin at 3.84, while 2.2 from an origin at 0 is folded. The two sides differ: y =
// 1.2 flips to -1.2, but y = -1.3 is left as it is.
TEST(WanderAim, TargetsBeyondTheRoomAreFoldedBackAcrossItsOrigin) {
    struct Case {
        Vec3 target;
        Vec2 origin;
        Vec3 folded;
    };
    const Case cases[] = {
        {{2.2f, 0, 0}, {0, 0}, {-2.2f, 0, 0}},   // past the right edge: back across the room
        {{-2.2f, 0, 0}, {0, 0}, {-2.2f, 0, 0}},  // past the left edge: x := origin + x, kept
        {{0.5f, 1.2f, 0}, {0, 0}, {0.5f, -1.2f, 0}}, {{0.5f, -1.3f, 0}, {0, 0}, {0.5f, -1.3f, 0}},
        {{1.0f, 0.5f, 0}, {0, 0}, {1.0f, 0.5f, 0}},  // inside: untouched
        {{4.0f, 0, 0}, {3.84f, 0}, {4.0f, 0, 0}},    // inside a room to the right
    };
    for (const Case& c : cases) {
        Vec3 f = MoveTowardRandomPointInRoom::FoldTargetIntoRoom(c.target, c.origin);
        EXPECT_NEAR(f.x, c.folded.x, 1e-5f) << c.target.x << "," << c.target.y;
        EXPECT_NEAR(f.y, c.folded.y, 1e-5f) << c.target.x << "," << c.target.y;
    }
}

TEST_F(WanderBounceTest, WandererMovesAtItsSpeedAndReaimsOnAWallButNotOnABullet) {
    GameObject* o = Body("Wanderer", {0, 0});
    auto* w = Add<MoveTowardRandomPointInRoom>(o, [](auto& m) { m.m_fMovementSpeed = 0.6f; });
    Frames(1);
    ASSERT_TRUE(w->m_bIsActive);
    // A unit heading means m_fMovementSpeed alone sets the pace, which the distance check further
    // down relies on.
    EXPECT_NEAR(w->m_vTraj.Length(), 1.0f, 1e-4f);
    const Vec3 p0 = o->transform().Position();
    // The distance is worked out from the fixed steps that really ran, not from the frame count.
    // Thirty steps at 0.6 units per second give 0.6 * 30 / 60 = 0.3 units. The straight-line
    // length equals the path only while the heading does not change.
    const uint64_t steps = world.time().fixedStepCount;
    Frames(30);
    const float stepped = static_cast<float>(world.time().fixedStepCount - steps);
    EXPECT_NEAR((o->transform().Position() - p0).Length(), 0.6f * stepped / 60.0f, 1e-3f);

    GameObject* bullet = Object("Bullet");
    bullet->tag = "PlayerBullet";
    const Vec3 heading = w->m_vTraj;
    // The handler is called directly, so no bodies have to overlap. Apart from its name, the tag
    // is all that sets this object apart from the wall used later.
    w->OnContactEnter(eng::Contact{bullet});
    EXPECT_EQ(w->m_vTraj, heading);
    // The same wait at the end of the test does bring a new heading, so 7.5 seconds is long enough
    // for a running re-aim to show. That is what gives the unchanged heading here its meaning.
    GameSeconds(7.5f);  // the re-aim timer was cancelled: no new heading
    EXPECT_EQ(w->m_vTraj, heading);

    GameObject* wall = Object("Wall");
    // No frame runs between the contact and the check, so the new heading has to be picked inside
    // the handler itself.
    w->OnContactEnter(eng::Contact{wall});
    EXPECT_NE(w->m_vTraj, heading);
    const Vec3 reaimed = w->m_vTraj;
    GameSeconds(7.5f);  // and the chain of re-aims runs again
    EXPECT_NE(w->m_vTraj, reaimed);
}

// The start is 0.06 from the x limit and 0.05 from the y limit. At 2 units per second a step
// covers about 0.033, so an outward heading would pass a limit within two steps unless it is held
// back.
TEST_F(WanderBounceTest, RoomWandererStaysInsideTheCollisionBounds) {
    GameObject* o = Body("Wanderer", {1.7f, 0.75f});
    auto* w = Add<MoveTowardRandomPointInRoom_RoomObject>(o, [](auto& m) { m.m_fMovementSpeed = 2.0f; });
    // Until OnRoomEnter is called the component must stay inactive and leave the body exactly
    // where it was placed.
    Frames(5);
    EXPECT_FALSE(w->m_bIsActive);
    EXPECT_EQ(o->transform().Position(), Vec3(1.7f, 0.75f, 0));
    w->OnRoomEnter();
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        // ASSERT ends the test at the first frame outside the bounds instead of repeating the
        // failure for up to 300 frames. The 1e-4 allows only for float rounding.
        ASSERT_LE(std::fabs(o->transform().Position().x), 1.76f + 1e-4f);
        ASSERT_LE(std::fabs(o->transform().Position().y), 0.8f + 1e-4f);
    }
    w->OnRoomExit();
    const Vec3 stopped = o->transform().Position();
    Frames(20);
    EXPECT_EQ(o->transform().Position(), stopped);
}

// The heading is (±1, ±1) and is not normalised, so the ball covers the speed on each axis. Thirty
// steps move it 0.5 along x and 0.5 along y, about 0.707 in all. That stays short of the 0.8 limit
// in y, so no bounce bends the measured path.
TEST_F(WanderBounceTest, BouncerStartsOnADiagonalAtRootTwoTimesItsSpeed) {
    GameObject* o = Body("Ball", {0, 0});
    auto* b = Add<BounceAroundEnvironment>(o);
    Frames(1);
    b->OnRoomEnter();
    // Only the size of each component is checked, because the test does not fix which of the four
    // diagonals is taken. A tolerance of zero demands exactly 1.
    EXPECT_NEAR(std::fabs(b->m_vTrajectory.x), 1.0f, 0.0f);
    EXPECT_NEAR(std::fabs(b->m_vTrajectory.y), 1.0f, 0.0f);
    const Vec3 p0 = o->transform().Position();
    const uint64_t steps = world.time().fixedStepCount;
    Frames(30);
    const float stepped = static_cast<float>(world.time().fixedStepCount - steps);
    EXPECT_NEAR((o->transform().Position() - p0).Length(), std::sqrt(2.0f) * stepped / 60.0f, 1e-3f);
}

TEST_F(WanderBounceTest, BouncerReflectsOffTheRoomEdgeOnceWithOneSound) {
    struct Case {
        Vec2 start;
        Vec3 heading;
        Vec3 reflected;
    };
    const Case cases[] = {
        {{1.70f, 0}, {1, 1, 0}, {-1, 1, 0}},   // right edge
        {{-1.70f, 0}, {-1, 1, 0}, {1, 1, 0}},  // left edge
        {{0, 0.74f}, {1, 1, 0}, {1, -1, 0}},   // top
        {{0, -0.74f}, {1, -1, 0}, {1, 1, 0}},  // bottom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start.x << "," << c.start.y);
        // The sound list belongs to the shared world and keeps growing, so it is emptied for each
        // row to count this ball's bounces alone.
        ship.sounds.clear();
        GameObject* o = Body("Ball", c.start, 0.05f);
        auto* b = Add<BounceAroundEnvironment>(o);
        Frames(1);
        b->OnRoomEnter();
        // Set after OnRoomEnter, so the diagonal the ball starts with cannot decide which edge it
        // meets.
        b->m_vTrajectory = c.heading;
        Frames(8);  // crosses within two steps, then heads back in
        // Only the component that points across the edge changes sign, and the length stays at
        // root two. A second flip while the ball is still near the edge would turn it outward
        // again and add another sound.
        EXPECT_EQ(b->m_vTrajectory, c.reflected);
        // ASSERT, because the next line indexes the first sound and must not run on an empty list.
        ASSERT_EQ(ship.sounds.size(), 1u);
        EXPECT_EQ(ship.sounds[0], EGameSFX::_SFX_NPC_BOUNCE_LOW);
        EXPECT_LE(std::fabs(o->transform().Position().x), 1.76f);
        EXPECT_LE(std::fabs(o->transform().Position().y), 0.8f);
        world.DestroyImmediate(o);
        Frames(1);
    }
}

// The wall is 0.2 wide around x = 0.5, so a ball of radius 0.05 touches its face with its centre
// at x = 0.35. At 1/60 per step that takes about 21 of the 30 frames. By then y is also about
// 0.35, below the wall's half height of 0.5, so the ball meets the face and not a corner.
TEST_F(WanderBounceTest, BouncerReflectsOffAWallAboutItsFaceAndNormalises) {
    constexpr int kBallLayer = 1, kWallLayer = 2;
    Wall("Wall", {0.5f, 0}, {0.2f, 1.0f}, kWallLayer);  // left face at x = 0.4
    GameObject* o = Body("Ball", {0, 0}, 0.05f, kBallLayer);
    auto* b = Add<BounceAroundEnvironment>(o, [](auto& c) { c.m_iCollideAgainst = 1u << kWallLayer; });
    Frames(1);
    b->OnRoomEnter();
    b->m_vTrajectory = {1, 1, 0};
    Frames(30);
    // Unlike a bounce off the room's edge, this one leaves a heading of length 1: (1, 1) becomes
    // (-0.7071, 0.7071).
    const float h = std::sqrt(0.5f);
    EXPECT_NEAR(b->m_vTrajectory.x, -h, 1e-4f);
    EXPECT_NEAR(b->m_vTrajectory.y, h, 1e-4f);
    EXPECT_EQ(ship.sounds.size(), 1u);
    EXPECT_LT(o->transform().Position().x, 0.36f);
}

// The line's ends are relative to its object at x = 1, so the leg runs from x = 0 to x = 2, and an
// offset of 0.5 starts the shuttle at x = 1. With linear easing it moves 2/60 per frame.
TEST_F(WanderBounceTest, LineShuttleRunsOneLegPerDurationStartingAtItsPhase) {
    GameObject* line = Object("Line", {1, 0, 0});
    auto* l = Add<Line>(line, [](Line& c) {
        c.vStart = {-1, 0, 0};
        c.vEnd = {1, 0, 0};
    });  // 0 .. 2
    GameObject* o = Object("Shuttle");
    auto* s = Add<BounceBetweenLine>(o, [&](BounceBetweenLine& c) {
        c.m_LineComponent = l;
        c.m_iEasing = EEasingType::Linear;
        c.m_fTOffset = 0.5f;
    });
    s->OnRoomEnter();
    // A leg ends on the first frame at or past its duration, so each end may come a frame
    // late; the tolerance allows two legs of that.
    struct Checkpoint {
        // Frames to run since the previous row, not since the start. The totals are 1, 15, 30, 45,
        // 75 and 105: the far end is reached at 30, the near end at 90, and the shuttle is back at
        // 0.5 by 105.
        int frames;
        float x;
    };
    const Checkpoint table[] = {{1, 1.0f + 2.0f / 60.0f}, {14, 1.5f}, {15, 2.0f}, {15, 1.5f}, {30, 0.5f}, {30, 0.5f}};
    for (const Checkpoint& c : table) {
        Frames(c.frames);
        // Two legs that each end a frame late put the shuttle off by 2 * 2/60 = 0.067, just within
        // 0.075.
        EXPECT_NEAR(o->transform().Position().x, c.x, 0.075f) << "after " << c.frames << " more frames";
    }
}

TEST_F(WanderBounceTest, DriftingBodyKeepsDriftingWhileThePauseHoldsEverythingElse) {
    GameObject* o = Body("Drifter", {0, 0});
    Add<MoveAlongVectorRigidBody>(o, [](auto& c) {
        // The vector is not normalised: its length of 2 multiplies the 0.5 units per second,
        // giving the 1.0 unit per second expected below.
        c.m_vTrajectory = {0, 2};
        c.m_fDistancePerSecond = 0.5f;
    });
    Frames(1);
    Pause();
    // Read after the pause begins, so only movement made during the pause is measured.
    const float y0 = o->transform().Position().y;
    const uint64_t steps = world.time().fixedStepCount;
    Frames(60);
    const float stepped = static_cast<float>(world.time().fixedStepCount - steps);
    EXPECT_NEAR(o->transform().Position().y - y0, 1.0f * stepped / 60.0f, 1e-3f);
}

}  // namespace movement_test
