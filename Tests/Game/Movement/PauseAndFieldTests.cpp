// A stopped game clock stops every mover that reads it, and every value a level designer
// sets is a registered field.
#include <functional>
#include <string>

#include "Engine/Data/ComponentRegistry.h"
#include "Game/Transforms/AttractToPlayer.h"
#include "Game/Transforms/BounceAroundEnvironment.h"
#include "Game/Transforms/BounceBetweenLine.h"
#include "Game/Transforms/CircularMovementWithSinusoidalSpeed.h"
#include "Game/Transforms/FollowPatrolRoute.h"
#include "Game/Transforms/MoveTowardPlayer.h"
#include "Game/Transforms/MoveTowardPlayerErratic.h"
#include "Game/Transforms/MoveTowardPlayerRigidBody.h"
#include "Game/Transforms/MoveTowardPlayerRigidBodyLimitedRotation.h"
#include "Game/Transforms/MoveTowardPlayerRigidBodyWithOffset.h"
#include "Game/Transforms/MoveTowardRandomPointInRoom.h"
#include "Game/Transforms/OrbitTransform.h"
#include "Game/Transforms/SineBounce.h"
#include "Global/Util/Tools/Line.h"
#include "Global/Util/Tools/PatrolRoute.h"
#include "MovementTestWorld.h"

namespace movement_test {

using PauseTest = MovementWorld;

// Each mover goes through the same run: get going, stop the clock, hold still for 60 frames, then
// start again. A new mover that reads the game clock needs only a row in the table, with a factory
// that returns the object whose position is to be watched.
TEST_F(PauseTest, AStoppedGameClockHoldsEveryMoverThatReadsIt) {
    // The place is chosen for the pursuers. It gives them somewhere to go, and it puts the pick-up
    // at (0.2, 0.6) only 0.1 away, close enough to be pulled. The test does not move the player
    // again.
    player->transform().SetPosition(Vec3{0.1f, 0.6f, 0});
    struct Case {
        const char* name;
        // A factory rather than a finished object, so that a mover is built only when its turn
        // comes and does not run through the pauses of the cases before it. The fixture is passed
        // in because the lambdas in the table capture nothing from the test.
        std::function<GameObject*(PauseTest&)> make;
    };
    const Case cases[] = {
        {"MoveTowardPlayer",
         [](PauseTest& t) {
             GameObject* o = t.Object("a");
             t.Add<MoveTowardPlayer>(o);
             return o;
         }},
        {"MoveTowardPlayerRigidBody",
         [](PauseTest& t) {
             GameObject* o = t.Body("b", {-1, 0});
             t.Add<MoveTowardPlayerRigidBody>(o);
             return o;
         }},
        {"WithOffset",
         [](PauseTest& t) {
             GameObject* o = t.Body("c", {1, -0.5f});
             t.Add<MoveTowardPlayerRigidBodyWithOffset>(o);
             return o;
         }},
        {"Erratic",
         [](PauseTest& t) {
             GameObject* o = t.Body("d", {-1, -0.5f});
             t.Add<MoveTowardPlayerErratic>(o);
             return o;
         }},
        {"LimitedRotation",
         [](PauseTest& t) {
             GameObject* o = t.Object("e", {1, 0.5f, 0});
             t.Add<MoveTowardPlayerRigidBodyLimitedRotation>(o);
             return o;
         }},
        {"Attract",
         [](PauseTest& t) {
             GameObject* o = t.Object("f", {0.2f, 0.6f, 0});
             // At a distance of 0.1 the default pull is slow, about 0.03 units per second, so the
             // pick-up is still on its way when the clock stops and has distance left to cover
             // after it resumes.
             t.Add<AttractToPlayer>(o);
             return o;
         }},
        {"Wanderer",
         [](PauseTest& t) {
             GameObject* o = t.Body("g", {0.5f, -0.5f});
             t.Add<MoveTowardRandomPointInRoom>(o);
             return o;
         }},
        {"Circular",
         [](PauseTest& t) {
             GameObject* o = t.Body("h", {-0.5f, 0.5f});
             t.Add<CircularMovementWithSinusoidalSpeed>(o, [](auto& c) { c.m_fMinMovementSpeed = 1; });
             return o;
         }},
        {"Bouncer",
         [](PauseTest& t) {
             GameObject* o = t.Body("i", {0, -0.3f});
             auto* b = t.Add<BounceAroundEnvironment>(o);
             // The room is entered by hand inside the factory, since the loop below treats all
             // movers alike and does not call any room event itself.
             b->OnRoomEnter();
             return o;
         }},
        {"LineShuttle",
         [](PauseTest& t) {
             // The line stands on an object of its own and keeps its default end points. Only the
             // shuttle is returned, so the line is not what the loop measures or destroys.
             auto* line = t.Add<Line>(t.Object("line", {0, 0.3f, 0}));
             GameObject* o = t.Object("j");
             // Add returns the component after the lambda has set its line, which lets the room
             // entry be chained on. The order matters: the shuttle must know its line before it is
             // started.
             t.Add<BounceBetweenLine>(o, [&](BounceBetweenLine& b) { b.m_LineComponent = line; })->OnRoomEnter();
             return o;
         }},
        {"Patrol",
         [](PauseTest& t) {
             // Two points are the fewest that give the patroller a leg to walk. With a single
             // point, start and target would be the same place and the check after resuming could
             // not pass.
             auto* route = t.Add<PatrolRoute>(t.Object("route"), [](PatrolRoute& p) {
                 p.m_aPoints = {{0, 0, 0}, {1, 0, 0}};
             });
             GameObject* o = t.Object("k");
             t.Add<FollowPatrolRoute>(o, [&](FollowPatrolRoute& f) { f.m_gcPatrolRoute = route; })->OnRoomEnter();
             return o;
         }},
        {"SineBounce",
         [](PauseTest& t) {
             GameObject* o = t.Object("l", {0.7f, 0.7f, 0});
             // The bob stands still until its room is entered. Without this call it would pass the
             // paused check for the wrong reason and then fail the one after resuming.
             t.Add<SineBounce>(o)->OnRoomEnter();
             return o;
         }},
        {"Orbit",
         [](PauseTest& t) {
             GameObject* o = t.Object("m");
             // The orbit circles its parent, here the player. As the player stands still during
             // the loop, a change in the world position comes from the orbit itself and not from
             // being carried along.
             o->transform().SetParent(t.player, false);
             t.Add<OrbitTransform>(o);
             return o;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = c.make(*this);
        // These frames let the set-up run and the mover pick up its motion, so that the pause
        // interrupts a mover already under way.
        Frames(20);
        Pause();
        Frames(1);  // the fixed steps of the frame that paused ran before the clock stopped
        const Vec3 held = o->transform().Position();
        Frames(60);
        // Compared exactly, without a tolerance: a mover that creeps by even a tiny amount during
        // the 60 frames fails.
        EXPECT_EQ(o->transform().Position(), held) << "moved while paused";
        Resume();
        Frames(30);
        // This check gives the one above its meaning, since a mover that did nothing at all would
        // also hold its place while paused.
        EXPECT_NE(o->transform().Position(), held) << "did not move again";
        // Removes the mover only. The line and the route made by their factories stay in the world
        // for the cases that follow.
        world.DestroyImmediate(o);
    }
}

// No fixture is used, as the test builds no world and only asks the registry. The check runs one
// way: a listed field must exist, but a registered field missing from its row is not reported, so
// new fields have to be added here by hand.
TEST(MoverFields, EveryDesignerValueIsARegisteredField) {
    struct Case {
        const char* type;
        // An empty list still tests something, as with AnimationPlaybackSpeed: the type itself has
        // to be registered.
        std::vector<std::string> fields;
    };
    // Types and fields are looked up by these strings, so they repeat the registered spelling as
    // it stands, m_fAtttractionDistance included. Renaming a field in its component means changing
    // its row too.
    const Case cases[] = {
        {"MoveTowardPlayer", {"m_fMovementSpeed"}},
        {"MoveTowardPlayer_RoomObject", {"m_fMovementSpeed"}},
        {"MoveTowardPlayerMinusDistance", {"m_fMovementSpeed", "m_fDistanceAwayFromPlayer"}},
        {"MoveTowardPlayerRigidBody", {"m_fMovementSpeed"}},
        {"MoveTowardPlayerRigidBody_RoomObject", {"m_fMovementSpeed"}},
        {"MoveTowardPlayerRigidBodyLimitedRotation", {"m_fMovementSpeed", "m_fRotationSpeed"}},
        {"MoveTowardPlayerRigidBodyWithOffset",
         {"m_fMaxMovementSpeed", "m_fMinMovementSpeed", "m_fMovementSpeedFallOffDistance"}},
        {"MoveTowardPlayerRigidBodyWithOffset_RoomObject", {"m_fMaxMovementSpeed", "m_fMovementSpeedFallOffDistance"}},
        {"MoveTowardPlayerErratic", {"m_fMinDecisionDuration", "m_fMaxDecisionDuration", "m_fMovementSpeed"}},
        {"MoveTowardPlayerErratic_RoomObject", {"m_fMinDecisionDuration", "m_fMovementSpeed"}},
        {"AttractToPlayer", {"m_fAtttractionDistance", "m_fMaxSpeed"}},
        {"MoveTowardRandomPointInRoom", {"m_fMovementSpeed", "m_fRandomPointDistance"}},
        {"MoveTowardRandomPointInRoom_RoomObject", {"m_fMovementSpeed", "m_fRandomPointDistance"}},
        {"BounceAroundEnvironment", {"m_fMovementSpeed", "m_iCollideAgainst", "m_bPlaySFXOnImpact", "m_iSFX"}},
        {"BounceBetweenLine", {"m_LineComponent", "m_fDuration", "m_iEasing", "m_fTOffset"}},
        {"MoveAlongVectorRigidBody", {"m_vTrajectory", "m_fDistancePerSecond"}},
        {"Line", {"vStart", "vEnd"}},
        {"Curve", {"points"}},
        {"BezierCurve", {"points"}},
        {"PatrolRoute", {"m_aPoints"}},
        {"BounceOnCurve", {"m_CurveComponent", "m_fDuration", "m_iEasing"}},
        {"BounceOnBezierCurve", {"m_BezierCurveComponent", "m_fDuration", "m_iEasing"}},
        {"FollowPatrolRoute", {"m_gcPatrolRoute", "m_fMovementSpeed", "m_iNodeOffset"}},
        {"CircularMovementWithSinusoidalSpeed",
         {"m_fOrbitRotationSpeed", "m_fMinMovementSpeed", "m_fMaxMovementSpeed", "m_fSpeedModifierInc",
          "m_fMovementSpeed"}},
        {"CircularMovementWithSinusoidalSpeed_Quellan", {"m_fOrbitRotationSpeed", "m_fMaxMovementSpeed"}},
        {"OrbitTransform", {"m_fDistanceFromTransform", "m_fOrbitSpeed", "m_fZLayer"}},
        {"SineBounce", {"m_fMoveAmount", "m_fSineSpeed", "m_vMovementVector"}},
        {"Rotate", {"rotation"}},
        {"SimpleRotate", {"m_fRotateSpeed"}},
        {"HorizontalStayAtOrigin", {"m_bTrackParent", "m_fZOffset"}},
        {"VerticalStayAtOrigin", {"m_bTrackParent", "m_fZOffset"}},
        {"Anim_LoopFrames", {"m_aAnimationFrames", "m_fFPS", "m_bAutoStart"}},
        {"Anim_LoopFrames_AnyFPS", {"m_aAnimationFrames"}},
        {"Anim_PingPong", {"m_aAnimationFrames", "m_fFPS", "m_bAutoStart"}},
        {"Anim_PingPong_FixedCount", {"m_aAnimationFrames", "m_iLoopCount"}},
        {"Anim_FlickFrameOnRequest", {"m_fFlickDuration", "m_gcFrame1", "m_gcFrame2"}},
        {"TimedFlickFrame", {"m_fInitialDelay", "m_fFlickFrameDelay", "m_fFlickDuration", "m_gcFrame1", "m_gcFrame2"}},
        {"AnimationPlaybackSpeed", {}},
        {"LerpSpriteAlphaOverDuration",
         {"m_fSecondsDelayBeforeStarting", "m_fStartAlpha", "m_fEndAlpha", "m_fDurationInSeconds", "m_iEasingType",
          "m_iEasingEnds"}},
        {"LerpSpriteAlphaOverDuration_EngineTime", {"m_fStartAlpha", "m_fDurationInSeconds"}},
        {"LerpCanvasGroupAlphaOverDuration", {"m_fStartAlpha", "m_fEndAlpha", "m_fDurationInSeconds"}},
        {"LerpToPositionOverDuration",
         {"m_fSecondsDelayBeforeStarting", "m_vFinalPosition", "m_fMovementDurationSeconds", "m_iEasingType",
          "m_iEasingEnds"}},
        {"ScaleOverTime", {"m_fMaxScale", "m_fScaleDuration", "m_iType"}},
        {"WarningLerpController", {"m_gcLerpIn", "m_gcLerpOut", "m_bFromLeft"}},
        {"UI_BounceImageAlpha", {"m_fSine1Speed", "m_fSine2Speed", "m_fMaxAlpha"}},
        {"UI_FlashTextColour", {"m_bIsEnabled"}},
    };
    for (const Case& c : cases) {
        const eng::ComponentType* type = eng::ComponentRegistry::Get().Find(c.type);
        // This has to be an ASSERT because the next line dereferences type. It ends the whole test
        // at the first unregistered type, so the rows after it are not looked at in that run.
        ASSERT_NE(type, nullptr) << c.type << " is not registered";
        // An EXPECT here, unlike the check above, so that one run names all the missing fields of
        // a type and goes on to the next row.
        for (const std::string& field : c.fields) EXPECT_NE(type->FindField(field), nullptr) << c.type << "." << field;
    }
}

}  // namespace movement_test
