// Curves and their shuttles, patrol routes, the looping drifter, the orbit, the sine bob,
// the spinners and the pinning components.
#include <cmath>

#include "Game/Transforms/BounceOnBezierCurve.h"
#include "Game/Transforms/BounceOnCurve.h"
#include "Game/Transforms/CircularMovementWithSinusoidalSpeed.h"
#include "Game/Transforms/CircularMovementWithSinusoidalSpeed_Quellan.h"
#include "Game/Transforms/FollowPatrolRoute.h"
#include "Game/Transforms/HorizontalStayAtOrigin.h"
#include "Game/Transforms/OrbitTransform.h"
#include "Game/Transforms/Rotate.h"
#include "Game/Transforms/SimpleRotate.h"
#include "Game/Transforms/SineBounce.h"
#include "Game/Transforms/VerticalStayAtOrigin.h"
#include "Global/Util/Tools/BezierCurve.h"
#include "Global/Util/Tools/Curve.h"
#include "Global/Util/Tools/PatrolRoute.h"
#include "MovementTestWorld.h"

namespace movement_test {

using PathTest = MovementWorld;

// Compares axis by axis, so tol bounds each coordinate rather than the distance between the
// points. A tol of 0 demands exact equality. A miss is reported and the test carries on, with what
// naming the pair that failed.
void ExpectNear(Vec3 a, Vec3 b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST_F(PathTest, CurvePointsAreBezierPointsInTheCurveObjectsSpace) {
    // The object sits away from the origin so that the test can tell local points from world
    // points. At t = 0.5 the quadratic gives 0.5 * (1, 1) + 0.25 * (2, 0) = (1, 0.5) locally, and
    // adding (1, 2) gives the expected (2, 2.5).
    GameObject* q = Object("Quad", {1, 2, 0});
    auto* curve = Add<Curve>(q, [](Curve& c) { c.points = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}; });
    GameObject* k = Object("Cubic", {0, 0, 0});
    auto* bezier = Add<BezierCurve>(k, [](BezierCurve& c) { c.points = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}; });
    struct Case {
        float t;
        Vec3 quad, cubic;
    };
    // At t = 0.25 the cubic weights of the last three points are 0.421875, 0.140625 and 0.015625.
    // That makes x = 0.140625 + 0.015625 = 0.15625 and y = 0.421875 + 0.140625 = 0.5625.
    const Case cases[] = {
        {0.0f, {1, 2, 0}, {0, 0, 0}},  {0.5f, {2, 2.5f, 0}, {0.5f, 0.75f, 0}},
        {1.0f, {3, 2, 0}, {1, 0, 0}},  {0.25f, {1.5f, 2.375f, 0}, {0.15625f, 0.5625f, 0}},
        {-1.0f, {1, 2, 0}, {0, 0, 0}}, {2.0f, {3, 2, 0}, {1, 0, 0}},  // clamped
    };
    for (const Case& c : cases) {
        ExpectNear(curve->GetPoint(c.t), c.quad, 1e-5f, "quadratic");
        ExpectNear(bezier->GetPoint(c.t), c.cubic, 1e-5f, "cubic");
    }
    // Reset replaces the points given above but leaves the object at (1, 2, 0), so a result of (3,
    // 2, 0) means the default curve passes through (2, 0, 0) locally at its half-way parameter.
    curve->Reset();
    ExpectNear(curve->GetPoint(0.5f), {3, 2, 0}, 1e-5f, "default points");
    curve->points.resize(1);  // bad data reads as the object's own position
    ExpectNear(curve->GetPoint(0.5f), {1, 2, 0}, 0.0f, "too few points");
}

TEST_F(PathTest, CurveShuttlesRunFirstToLastAndBackOnePassPerDuration) {
    GameObject* q = Object("Quad");
    auto* curve = Add<Curve>(q, [](Curve& c) { c.points = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}; });
    GameObject* k = Object("Cubic");
    auto* bezier = Add<BezierCurve>(k, [](BezierCurve& c) { c.points = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}; });
    GameObject* a = Object("A");
    auto* sa = Add<BounceOnCurve>(a, [&](BounceOnCurve& c) { c.m_CurveComponent = curve; });
    GameObject* b = Object("B");
    auto* sb = Add<BounceOnBezierCurve>(b, [&](BounceOnBezierCurve& c) { c.m_BezierCurveComponent = bezier; });
    // The shuttles are started by hand, after both have been given their curves, so that the two
    // run in step and one table can serve for both.
    sa->OnRoomEnter();
    sb->OnRoomEnter();
    // Checkpoints at the ends of the passes (0, 1, 2 and 3 s), where quartic in-out is flat.
    struct Checkpoint {
        // Frames to run since the previous row, not since the start: the four rows land on frames
        // 1, 60, 120 and 180. The flat ends of the easing keep an offset of one frame well inside
        // the 0.01 tolerance.
        int frames;
        Vec3 quad, cubic;
    };
    const Checkpoint table[] = {
        {1, {0, 0, 0}, {0, 0, 0}},
        {59, {2, 0, 0}, {1, 0, 0}},
        {60, {0, 0, 0}, {0, 0, 0}},
        {60, {2, 0, 0}, {1, 0, 0}},
    };
    for (const Checkpoint& c : table) {
        Frames(c.frames);
        ExpectNear(a->transform().Position(), c.quad, 0.01f, "quadratic shuttle");
        ExpectNear(b->transform().Position(), c.cubic, 0.01f, "cubic shuttle");
    }
}

TEST_F(PathTest, PatrolStartsAtItsOffsetPointAndWrapsToTheFirst) {
    // Route points are relative to this object. With the route at (1, 0, 0), points 0, 1 and 2 lie
    // at (1, 0, 0), (2, 0, 0) and (2, 1, 0) in the world.
    GameObject* r = Object("Route", {1, 0, 0});
    auto* route = Add<PatrolRoute>(r, [](PatrolRoute& p) { p.m_aPoints = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}; });
    GameObject* o = Object("Patroller");
    auto* f = Add<FollowPatrolRoute>(o, [&](FollowPatrolRoute& c) {
        c.m_gcPatrolRoute = route;
        c.m_iNodeOffset = 2;
        c.m_fMovementSpeed = 0.5f;
    });
    f->OnRoomEnter();
    ExpectNear(o->transform().Position(), {2, 1, 0}, 1e-6f, "starts at point 2");
    ExpectNear(f->m_vEndPos, {1, 0, 0}, 1e-6f, "heads for point 0");
    // From (2, 1) to (1, 0) the way is (-1, -1), which has length sqrt(2). Normalised, each part
    // is -sqrt(0.5), so m_vTraj holds a direction without the speed in it.
    const float h = std::sqrt(0.5f);
    ExpectNear(f->m_vTraj, {-h, -h, 0}, 1e-5f, "aimed at point 0");
    // The diagonal leg is sqrt(2) long and takes about 2.83 s at speed 0.5. The extra 0.2 s
    // carries the patroller about 0.1 along the next leg, to x near 1.1, which is why the check
    // below asks for more than 1.05.
    GameSeconds(std::sqrt(2.0f) / 0.5f + 0.2f);  // reach point 0, then on toward point 1
    // The index names the point reached last, while m_vEndPos already holds the one after it.
    EXPECT_EQ(f->m_iRouteIndex, 0);
    ExpectNear(f->m_vEndPos, {2, 0, 0}, 1e-6f, "next target");
    // One frame covers about 0.0083, so overshooting the corner diagonally could leave y off by up
    // to about 0.006. The tight tolerance requires the new leg to start from the point itself.
    EXPECT_NEAR(o->transform().Position().y, 0.0f, 1e-4f);
    EXPECT_GT(o->transform().Position().x, 1.05f);
    // A reset returns to the offset point, not to point 0 and not to where the object was created.
    f->OnReset();
    ExpectNear(o->transform().Position(), {2, 1, 0}, 1e-6f, "reset");

    EXPECT_EQ(route->GetPatrolRoutePositionAtIndex(3), Vec3(1, 0, 0));  // out of bounds: the route's position
    EXPECT_EQ(route->GetPatrolRoutePositionAtIndex(-1), Vec3(1, 0, 0));
}

TEST_F(PathTest, LoopingDrifterBacksUpWhileItsSpeedWaveIsNegative) {
    struct Case {
        float speedPhase;
        float expectedSpeed;
    };
    // The crest of the wave gives 2 and the trough -1, so the two halves peak at different speeds.
    // At kPi / 6 the sine is 0.5 and the speed is half the crest, 1.
    const Case cases[] = {{-eng::kPi / 2, -1.0f}, {eng::kPi / 2, 2.0f}, {eng::kPi / 6, 1.0f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speedPhase);
        GameObject* o = Body("Drifter", {0, 0});
        // A zero increment freezes the wave, so the phase written below is still the one in force
        // when the step is taken.
        auto* m = Add<CircularMovementWithSinusoidalSpeed>(o, [](auto& d) { d.m_fSpeedModifierInc = 0.0f; });
        ship.alive = false;
        Frames(1);  // set-up only
        ship.alive = true;
        m->m_fSpeedModAngle = c.speedPhase;
        // The angle is measured from the up axis toward the right, hence sine for x and cosine for
        // y. It is read before the frame so that the step is compared with the heading it started
        // from.
        const Vec3 heading{std::sin(m->m_fOrbitAngle), std::cos(m->m_fOrbitAngle), 0};
        const Vec3 p0 = o->transform().Position();
        // The drifter moves in fixed steps, and the expected distance is scaled by how many really
        // ran in the frame. One step at speed 2 covers 0.0333, and at speed -1 it covers 0.0167
        // against the heading.
        const uint64_t steps = world.time().fixedStepCount;
        Frames(1);
        const float stepped = static_cast<float>(world.time().fixedStepCount - steps);
        EXPECT_NEAR(m->m_fMovementSpeed, c.expectedSpeed, 1e-4f);
        ExpectNear(o->transform().Position() - p0, heading * (c.expectedSpeed * stepped / 60.0f), 1e-4f, "step");
        world.DestroyImmediate(o);
    }
}

TEST_F(PathTest, RoomDrifterStandsStillUntilEnteredAndGoesBackOnReset) {
    GameObject* o = Body("Drifter", {0.3f, 0.2f});
    auto* m = Add<CircularMovementWithSinusoidalSpeed_Quellan>(o, [](auto& d) { d.m_fMinMovementSpeed = 1.0f; });
    Frames(10);
    ExpectNear(o->transform().Position(), {0.3f, 0.2f, 0}, 1e-6f, "inactive");
    m->OnRoomEnter();
    Frames(30);
    // This is the straight-line distance from the start. The heading turns on the way, so the
    // bound is kept below the length of the path flown.
    EXPECT_GT((o->transform().Position() - Vec3(0.3f, 0.2f, 0)).Length(), 0.3f);
    m->OnRoomExit();
    m->OnReset();
    Frames(1);
    ExpectNear(o->transform().Position(), {0.3f, 0.2f, 0}, 1e-4f, "reset");
}

TEST_F(PathTest, OrbitCirclesItsParentAndFollowsTheShipsHorizontalDirection) {
    GameObject* parent = Object("Ship", {1, 1, 0});
    GameObject* pod = Object("Pod");
    pod->transform().SetParent(parent, false);
    auto* orbit = Add<OrbitTransform>(pod);
    Frames(2);
    // The local position is checked because the parent stands at (1, 1, 0): the radius has to hold
    // around the parent, not around the world origin.
    const Vec3 local = pod->transform().localPosition;
    EXPECT_NEAR(local.xy().Length(), 0.48f, 1e-5f);
    EXPECT_FLOAT_EQ(local.z, -0.75f);

    struct Step {
        float shipX;
        float turn;
    };  // angle change per frame
    // The rows depend on their order. A ship x of 0 keeps the direction of the row before it, so
    // the zero after -1 still turns by -10 and the zero after 0.5 turns by +10.
    const Step steps[] = {{0, 10}, {-1, -10}, {0, -10}, {0.5f, 10}, {0, 10}};
    for (const Step& s : steps) {
        ship.trajectory = {s.shipX, 0};
        const float before = orbit->m_fAngle;
        Frames(1);
        // The turn values are per second: 10 becomes about 0.1667 in a frame.
        EXPECT_NEAR(orbit->m_fAngle - before, s.turn / 60.0f, 1e-4f) << "ship x " << s.shipX;
    }
}

TEST_F(PathTest, SineBobFollowsItsNormalisedAxisAboutItsOrigin) {
    GameObject* o = Object("Bob", {0.5f, 0.5f, 0});
    auto* s = Add<SineBounce>(o, [](SineBounce& c) {
        // Length 2 on purpose. The peak lies 0.24 from the origin, and it would lie 0.48 away if
        // the vector were used without normalising.
        c.m_vMovementVector = {0, 2, 0};
        c.m_fSineSpeed = eng::kPi;  // half a turn per second
    });
    Frames(10);
    ExpectNear(o->transform().Position(), {0.5f, 0.5f, 0}, 0.0f, "inactive until its room is entered");
    s->OnRoomEnter();
    // The bob shows the phase reached by the previous frame.
    struct Checkpoint {
        int frames;
        float y;
    };
    // Thirty frames add a quarter turn. With the lag of one frame, frames 1, 31, 61 and 91 show
    // phases 0, kPi / 2, kPi and 3 * kPi / 2, which give 0.5, 0.5 + 0.24, 0.5 and 0.5 - 0.24.
    const Checkpoint table[] = {{1, 0.5f}, {30, 0.74f}, {30, 0.5f}, {30, 0.26f}};
    for (const Checkpoint& c : table) {
        Frames(c.frames);
        EXPECT_NEAR(o->transform().Position().y, c.y, 1e-3f);
        EXPECT_FLOAT_EQ(o->transform().Position().x, 0.5f);
    }
}

TEST_F(PathTest, SpinnersTurnByTheirRates) {
    GameObject* a = Object("Rotate");
    Add<Rotate>(a, [](Rotate& r) { r.rotation = {0, 0, 30}; });
    GameObject* b = Object("SimpleRotate");
    Add<SimpleRotate>(b, [](SimpleRotate& r) { r.m_fRotateSpeed = 60; });
    Frames(60);
    EXPECT_NEAR(a->transform().RotationZ(), 30.0f, 0.05f);
    EXPECT_NEAR(b->transform().RotationZ(), 60.0f, 0.05f);  // one degree a frame
    // Neither spinner reads the game clock, so both go on turning while it is stopped. The 30
    // paused frames add half a second's worth: 30 + 15 = 45 and 60 + 30 = 90.
    Pause();
    Frames(30);
    EXPECT_NEAR(a->transform().RotationZ(), 45.0f, 0.05f);
    EXPECT_NEAR(b->transform().RotationZ(), 90.0f, 0.05f);
}

TEST_F(PathTest, PinnedBeamsSitOnTheRoomOriginAlongOneAxis) {
    // An x away from zero separates the room origin from the world origin. The horizontal beam has
    // to land on 3.84 exactly, while the vertical one sits 0.07 below the origin's y.
    ship.roomOrigin = {3.84f, 0};
    GameObject* parent = Object("Beam", {0.5f, 0.3f, 0.2f});
    GameObject* v = Object("Vertical");
    v->transform().SetParent(parent, false);
    Add<VerticalStayAtOrigin>(v);
    GameObject* h = Object("Horizontal");
    h->transform().SetParent(parent, false);
    Add<HorizontalStayAtOrigin>(h);
    Frames(1);
    ExpectNear(v->transform().Position(), {0.5f, -0.07f, 0.3f}, 1e-5f, "vertical");
    ExpectNear(h->transform().Position(), {3.84f, 0.3f, 0.3f}, 1e-5f, "horizontal");
    // Moving the parent drags both children along, so each has to put its pinned axis back on the
    // next frame while the other axis keeps following the parent.
    parent->transform().SetPosition(Vec3{-1, 0.6f, 0.2f});
    Frames(1);
    ExpectNear(v->transform().Position(), {-1, -0.07f, 0.3f}, 1e-5f, "vertical follows x");
    ExpectNear(h->transform().Position(), {3.84f, 0.6f, 0.3f}, 1e-5f, "horizontal follows y");
}

}  // namespace movement_test
