// The pursuit movers: step sizes, speed factors, the room clamp, the compass snapping of the
// erratic pursuer, stopping short, the pick-up pull and the room life cycle.
#include <cmath>
#include <functional>

#include "Game/Transforms/AttractToPlayer.h"
#include "Game/Transforms/MoveTowardPlayer.h"
#include "Game/Transforms/MoveTowardPlayerErratic.h"
#include "Game/Transforms/MoveTowardPlayerMinusDistance.h"
#include "Game/Transforms/MoveTowardPlayerRigidBody.h"
#include "Game/Transforms/MoveTowardPlayerRigidBodyLimitedRotation.h"
#include "Game/Transforms/MoveTowardPlayerRigidBodyWithOffset.h"
#include "Game/Transforms/MoveTowardPlayerRigidBody_RoomObject.h"
#include "Game/Transforms/MoveTowardPlayer_RoomObject.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/Types.h"
#include "MovementTestWorld.h"

namespace movement_test {

using PursuitTest = MovementWorld;

TEST_F(PursuitTest, OffsetPursuitSpeedFactorGrowsWithDistanceBetweenItsClamps) {
    struct Case {
        float distance, factor;
    };
    // The factor is the distance divided by 5, held between 0.1 and 1. Distance 2 gives 0.4 and 1
    // gives 0.2, while 0.25 would give 0.05 and is raised to 0.1, and 8 would give 1.6 and is cut
    // to 1.
    const Case cases[] = {{2.0f, 0.4f}, {0.25f, 0.1f}, {1.0f, 0.2f}, {8.0f, 1.0f}};
    ship.quellan = false;  // no room clamp: the far case would hit the wall
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        player->transform().SetPosition(Vec3{c.distance, 0, 0});
        GameObject* o = Body("Enforcer", {0, 0});
        auto* m = Add<MoveTowardPlayerRigidBodyWithOffset>(o);
        ship.alive = false;  // set-up runs, no step yet
        Frames(1);
        ship.alive = true;
        // With a zero offset the pursuer aims at the player's own position, which is what the
        // expected step below assumes.
        m->SetPixelOffset({0, 0, 0});
        const uint64_t steps = world.time().fixedStepCount;
        const float x0 = o->transform().Position().x;
        Frames(1);
        // The expected distance is that of a single fixed step, so the frame must have run exactly
        // one. At distance 2 that step is 2 * 0.4 / 60, about 0.0133, and at distance 8 it is 8 /
        // 60, about 0.133.
        ASSERT_EQ(world.time().fixedStepCount, steps + 1);
        EXPECT_NEAR(m->m_fMovementSpeed, c.factor, 1e-5f);
        // Not normalised: the step is the whole aim vector times the factor, per step.
        EXPECT_NEAR(o->transform().Position().x - x0, (c.distance - x0) * c.factor / 60.0f, 1e-4f);
        world.DestroyImmediate(o);
    }
}

TEST_F(PursuitTest, OffsetPursuitStaysInsideTheRoomOnlyInGameA) {
    struct Case {
        bool quellan;
        float minX, maxX;
    };
    // With the flag set the pursuer ends at the wall, x = 1.68, and the upper bound leaves a
    // little room for rounding. Without it the pursuer passes the wall but stays short of the ship
    // at 3, because each step is only a fraction of the distance left.
    const Case cases[] = {{true, 1.67f, 1.6801f}, {false, 2.0f, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quellan);
        ship.quellan = c.quellan;
        // Outside the room on both axes, so that the clamp has to act on x and on y, where it
        // holds the pursuer at 0.72.
        player->transform().SetPosition(Vec3{3.0f, 0.9f, 0});
        GameObject* o = Body("Enforcer", {0, 0});
        auto* m = Add<MoveTowardPlayerRigidBodyWithOffset>(o);
        Frames(1);
        m->SetPixelOffset({0, 0, 0});
        // Fifteen seconds, since the approach slows down as the gap shrinks and the pursuer needs
        // time to reach the wall.
        Frames(900);
        EXPECT_GE(o->transform().Position().x, c.minX);
        EXPECT_LE(o->transform().Position().x, c.maxX);
        if (c.quellan) {
            EXPECT_NEAR(o->transform().Position().y, 0.72f, 1e-3f);
        }
        world.DestroyImmediate(o);
    }
}

TEST_F(PursuitTest, OffsetPursuitWaitsForADeadShip) {
    player->transform().SetPosition(Vec3{1, 0, 0});
    GameObject* o = Body("Enforcer", {0, 0});
    Add<MoveTowardPlayerRigidBodyWithOffset>(o);
    // Cleared before the first frame, so that not even one step can slip through ahead of the
    // exact comparison below.
    ship.alive = false;
    Frames(30);
    EXPECT_EQ(o->transform().Position(), Vec3{});
}

TEST_F(PursuitTest, PursuersTreatALockedShipAsAbsent) {
    // During a room transition or the ending the ship lives but may not move: nobody chases it.
    player->transform().SetPosition(Vec3{1, 0.5f, 0});
    struct Case {
        const char* name;
        // Chooses how the chaser is made: true for movers that need a physics body, false for
        // those tested on a plain object.
        bool bBody;
        std::function<void(MovementWorld&, GameObject*)> add;
    };
    const Case cases[] = {
        {"rigid body", true, [](MovementWorld& w, GameObject* o) { w.Add<MoveTowardPlayerRigidBody>(o); }},
        {"rigid body with offset", true,
         [](MovementWorld& w, GameObject* o) { w.Add<MoveTowardPlayerRigidBodyWithOffset>(o); }},
        {"rigid body room object", true,
         [](MovementWorld& w, GameObject* o) { w.Add<MoveTowardPlayerRigidBody_RoomObject>(o)->OnRoomEnter(); }},
        {"erratic", true, [](MovementWorld& w, GameObject* o) { w.Add<MoveTowardPlayerErratic>(o); }},
        {"limited rotation", false,
         [](MovementWorld& w, GameObject* o) {
             w.Add<MoveTowardPlayerRigidBodyLimitedRotation>(o, [](auto& m) { m.m_fMovementSpeed = 0.5f; });
         }},
        {"minus distance", false,
         [](MovementWorld& w, GameObject* o) {
             w.Add<MoveTowardPlayerMinusDistance>(o, [](auto& m) { m.m_fMovementSpeed = 0.5f; });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be set again before each chaser is made, because the case before it ended with
        // the ship unlocked.
        ship.locked = true;
        GameObject* o = c.bBody ? Body("Chaser", {0, 0}) : Object("Chaser");
        c.add(*this, o);
        Frames(30);
        EXPECT_EQ(o->transform().Position(), Vec3{});
        ship.locked = false;
        // The second half shows that the chaser works at all. Without it, a mover that was set up
        // wrongly would pass the locked half by doing nothing.
        Frames(30);
        EXPECT_NE(o->transform().Position(), Vec3{});
        world.DestroyImmediate(o);
    }
}

TEST_F(PursuitTest, ErraticPursuerSnapsToACompassDirectionAndVeers) {
    const float h = std::sqrt(0.5f);
    struct Case {
        Vec3 player;
        float roll;
        Vec2 heading;
    };
    // The direction to the ship is first rounded to the nearest 45 degrees, then the roll turns
    // it: 70 and 61 give one eighth of a turn clockwise, 50 none, and 10 one eighth the other way.
    // For a ship at (0.2, 1), about 11 degrees off vertical, straight up is the nearest.
    const Case
        cases
            [] =
                {
                    {{0, 1, 0}, 70, {h, h}},    {{0, 1, 0}, 50, {0, 1}}, {{0, 1, 0}, 10, {-h, h}},
                    {{1, 1, 0}, 70, {1, 0}},    {{1, 1, 0}, 50, {h, h}}, {{1, 1, 0}, 10, {0, 1}},
                    {{0.2f, 1, 0}, 50, {0, 1}},  // a little off vertical still snaps straight up
                    {{-1, 0, 0}, 61, {-h, h}},
                };
    GameObject* o = Body("Erratic", {0, 0});
    auto* m = Add<MoveTowardPlayerErratic>(o);
    Frames(1);
    for (const Case& c : cases) {
        player->transform().SetPosition(c.player);
        // Passing the roll in takes chance out of the test. No frames run inside the loop, so the
        // body stays where it is and only the ship's place and the roll differ between rows.
        m->GetDirToPlayer(c.roll);
        EXPECT_NEAR(m->m_vTraj.x, c.heading.x, 1e-5f) << c.player.x << "," << c.player.y << " roll " << c.roll;
        EXPECT_NEAR(m->m_vTraj.y, c.heading.y, 1e-5f) << c.player.x << "," << c.player.y << " roll " << c.roll;
    }
}

TEST_F(PursuitTest, ErraticPursuerChangesItsMindWithinItsDecisionTimes) {
    player->transform().SetPosition(Vec3{0, 5, 0});
    GameObject* o = Body("Erratic", {0, 0});
    auto* m = Add<MoveTowardPlayerErratic>(o);
    Frames(1);
    const float next = m->m_fNextEventTime;
    // The next decision is set between 0.05 and 0.4 s ahead. The 0.02 taken off the lower bound
    // allows for the frame of about 0.0167 s that may have passed since the time was drawn.
    EXPECT_GE(next - TimerManager::fGameTime(), 0.05f - 0.02f);
    EXPECT_LE(next - TimerManager::fGameTime(), 0.4f);
    // Longer than the longest wait of 0.4 s, so at least one new decision must have been made,
    // whatever was drawn.
    GameSeconds(0.45f);
    EXPECT_GT(m->m_fNextEventTime, next);
    // Always some way up toward the ship, never down.
    EXPECT_GT(o->transform().Position().y, 0.0f);
}

TEST_F(PursuitTest, StopsShortAtItsRangeAndResumesWhenTheShipMovesAway) {
    player->transform().SetPosition(Vec3{1, 0, 0});
    GameObject* o = Object("Hunter");
    Add<MoveTowardPlayerMinusDistance>(o, [](auto& m) { m.m_fMovementSpeed = 1.0f; });
    // The way to the stopping range is 0.82, about 50 frames at speed 1, so the hunter has long
    // since halted when the gap is measured.
    Frames(120);
    const float gap = 1.0f - o->transform().Position().x;
    EXPECT_LE(gap, 0.18f);
    // It halts on the first frame that finds it within 0.18, so it can be closer than that by less
    // than one step of 1 / 60.
    EXPECT_GT(gap, 0.18f - 1.0f / 60.0f);
    Frames(30);
    // Compared with the gap measured before, not with 0.18, because this checks that the hunter
    // neither creeps forward nor backs away once it has stopped.
    EXPECT_NEAR(1.0f - o->transform().Position().x, gap, 1e-6f);
    player->transform().SetPosition(Vec3{2, 0, 0});
    Frames(10);
    // The first stop was at 1 - gap, and ten frames at speed 1 add 10 / 60. The chase therefore
    // resumes at full speed on the very next frame.
    EXPECT_NEAR(o->transform().Position().x, 1.0f - gap + 10.0f / 60.0f, 1e-3f);
}

TEST_F(PursuitTest, ConstantSpeedPursuersCoverTheirSpeedPerSecond) {
    // Three units away, so that neither pursuer can arrive within the measured second and cut its
    // path short.
    player->transform().SetPosition(Vec3{0, 3, 0});
    GameObject* walker = Object("Walker");
    Add<MoveTowardPlayer>(walker, [](auto& m) { m.m_fMovementSpeed = 0.6f; });
    GameObject* body = Body("Body", {0.5f, 0});
    Add<MoveTowardPlayerRigidBody>(body, [](auto& m) { m.m_fMovementSpeed = 0.6f; });
    Frames(1);
    const Vec3 w0 = walker->transform().Position(), b0 = body->transform().Position();
    const uint64_t steps = world.time().fixedStepCount;
    Frames(60);
    EXPECT_NEAR((walker->transform().Position() - w0).Length(), 0.6f, 1e-3f);
    // The walker moves once per frame, but the body moves once per fixed step, and the number of
    // those in 60 frames is counted rather than assumed.
    const float stepped = static_cast<float>(world.time().fixedStepCount - steps);
    EXPECT_NEAR((body->transform().Position() - b0).Length(), 0.6f * stepped / 60.0f, 1e-3f);
}

TEST_F(PursuitTest, LimitedRotationTurnsPartWayAndFliesAlongItsUpAxis) {
    player->transform().SetPosition(Vec3{1, 0, 0});  // a quarter turn to the right
    GameObject* o = Object("Homer");
    auto* m = Add<MoveTowardPlayerRigidBodyLimitedRotation>(o, [](auto& c) {
        // Standing still keeps the bearing to the ship at -90 degrees, so the turn can be checked
        // by itself before the flight.
        c.m_fMovementSpeed = 0.0f;
        c.m_fRotationSpeed = 6.0f;  // a tenth of the remaining turn per frame
    });
    Frames(1);
    // The first frame takes 6 / 60 of the 90 degrees, which is 9, and the sign is negative because
    // the turn is clockwise.
    EXPECT_NEAR(o->transform().RotationZ(), -9.0f, 0.01f);
    Frames(59);
    // Each frame leaves 0.9 of the remaining angle, so the turn nears its end without quite
    // reaching it. After 60 frames 90 * 0.9^60, about 0.16 degrees, is left, just inside the
    // tolerance.
    EXPECT_NEAR(o->transform().RotationZ(), -90.0f, 0.2f);
    m->m_fMovementSpeed = 0.6f;
    Frames(60);
    EXPECT_NEAR(o->transform().Position().x, 0.6f, 1e-2f);
}

TEST_F(PursuitTest, AttractionIsAQuinticPullInsideItsCircle) {
    struct Case {
        float distance, speed;
    };
    // The speed is (1 - distance / 0.2)^5 times a default maximum of 1, so 0.1 gives 0.5^5 =
    // 0.03125. It falls to zero at the edge and stays there outside. At distance 0 the formula
    // would give full speed, but the pick-up is already on the player and must not move.
    const Case cases[] = {{0.1f, 0.03125f}, {0.2f, 0.0f}, {0.35f, 0.0f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        GameObject* o = Object("Pickup", {c.distance, 0, 0});
        auto* a = Add<AttractToPlayer>(o);
        EXPECT_FALSE(a->HasMeasuredDistance());
        EXPECT_GT(a->GetDistanceFromPlayer(), 1000.0f);  // never "close" before measuring
        Frames(1);
        // The distance is the one measured before the step. At 0.1 the step is about 0.0005, far
        // more than this tolerance, so a value taken after the move would fail.
        EXPECT_NEAR(a->GetDistanceFromPlayer(), c.distance, 1e-6f);
        EXPECT_NEAR(c.distance - o->transform().Position().x, c.speed / 60.0f, 1e-6f);
        world.DestroyImmediate(o);
    }
}

TEST_F(PursuitTest, AttractionStopsForGoodWhenARoomTransitionBegins) {
    GameObject* o = Object("Pickup", {0.1f, 0, 0});
    // At 0.1 from the player this gives about 0.09 units per second, so the two frames cover only
    // around 0.003. The pick-up is still being pulled when the message arrives, and the halt
    // cannot be put down to its having arrived.
    Add<AttractToPlayer>(o, [](auto& a) { a.m_fMaxSpeed = 3.0f; });
    Frames(2);
    Messenger::Invoke(Types::s_sGF_BeginRoomTransition);
    const Vec3 held = o->transform().Position();
    Frames(30);
    EXPECT_EQ(o->transform().Position(), held);
    world.DestroyImmediate(o);
    Messenger::Invoke(Types::s_sGF_BeginRoomTransition);  // the listener went with it
}

TEST_F(PursuitTest, RoomPursuerWaitsForItsRoomAndGoesHomeOnLeaving) {
    player->transform().SetPosition(Vec3{1, 0, 0});
    GameObject* o = Object("Swarmer", {-1, 0.5f, 0});
    auto* m = Add<MoveTowardPlayer_RoomObject>(o, [](auto& c) { c.m_fMovementSpeed = 1.0f; });
    Frames(20);
    EXPECT_EQ(o->transform().Position(), Vec3(-1, 0.5f, 0));
    m->OnRoomEnter();
    Frames(20);
    // Twenty frames at speed 1 cover a third of a unit, nearly all of it along x, which brings the
    // pursuer to about -0.68.
    EXPECT_GT(o->transform().Position().x, -0.8f);
    // Death stops the pursuer where it is, unlike leaving the room, and the respawn lets it go on
    // from that place.
    m->OnPlayerHasDied();
    const Vec3 stopped = o->transform().Position();
    Frames(10);
    EXPECT_EQ(o->transform().Position(), stopped);
    m->OnPlayerRespawn();
    Frames(10);
    EXPECT_NE(o->transform().Position(), stopped);
    // Leaving puts the pursuer back where it was created and stops it again: 20 frames later it
    // still has to be there exactly, though the player has not moved.
    m->OnRoomExit();
    Frames(20);
    EXPECT_EQ(o->transform().Position(), Vec3(-1, 0.5f, 0));
}

}  // namespace movement_test
