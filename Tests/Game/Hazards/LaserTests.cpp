// The three lasers: the rotating beam (its ray stops at the first collider, its sweep rate and
// easing, its on/off rhythm), the timed barrier's timing table, the floating laser's
// idle / warm-up / fire cycle, and the harmless flickering warning each gives before it kills.
#include <cmath>
#include <functional>
#include <vector>

#include "Engine/Render/LineRenderer.h"
#include "Game/DoorsTeleportsBarriers/TimedLaserBarrier.h"
#include "Game/NPC/Behaviour_FloatingLaser.h"
#include "Game/NPC/LaserWindUp.h"
#include "Game/NPC/RotatingLaserBeam.h"
#include "HazardsTestWorld.h"

namespace hazardstest {
namespace {

// Builds beams from bare components instead of the template, so the tests depend on the values
// they set and not on template data. The usual order is Beam, SwitchOn, then reading m_fEventTime
// as the zero point of the sweep.
class RotatingBeamTest : public HazardsWorld {
protected:
    // The defaults give a motionless beam along +x (an arc of 0) without an on/off rhythm, so a
    // test names only the values it is about.
    struct Setup {
        EDirection dir = EDirection::_HORIZONTAL_L2R;
        float arc = 0.0f;
        float duration = 6.0f;
        EEasingType easing = EEasingType::Linear;
        bool timer = false;
        bool pingPong = true;
        // A fraction of the arc, not degrees: 0.5 of a 90 degree arc starts the sweep at 0 instead
        // of -45.
        float arcOffset = 0.0f;
        float startDelay = 0.0f;
    };
    RotatingLaserBeam* Beam(const Setup& s, eng::Vec2 at = {}) {
        eng::GameObject* o = world.CreateObject("Emitter");
        o->transform().SetPosition(eng::Vec3{at, 0});
        // Components and settings all go in before EndConstruction, so nothing that runs when
        // construction ends meets a half-configured beam.
        world.BeginConstruction();
        o->AddComponent<eng::LineRenderer>();
        auto* beam = o->AddComponent<RotatingLaserBeam>();
        beam->m_bHasAudio = false;
        beam->m_iDir = s.dir;
        beam->m_fRotationArcDegrees = s.arc;
        beam->m_fArcTrackingDuration = s.duration;
        beam->m_iEasingType = s.easing;
        beam->m_bHasTimer = s.timer;
        beam->m_bPingPong = s.pingPong;
        beam->m_fArcTrackingOffset = s.arcOffset;
        beam->m_fStartOffsetSeconds = s.startDelay;
        world.EndConstruction();
        return beam;
    }
    /// Room entry, then the warning: the beam is on and its sweep begins now.
    void SwitchOn(RotatingLaserBeam* beam) {
        beam->OnRoomEnter();
        // Steps one frame at a time and stops on the first frame with the beam on, so a caller
        // that reads m_fEventTime next gets the start of this sweep. The guard is 300 frames;
        // start delay and warning together must fit in it. The ASSERT below leaves only this
        // helper, so after a failure the calling test still runs on.
        for (int guard = 0; !beam->m_bIsOn && guard < Frames(5.0f); ++guard) Frame();
        ASSERT_TRUE(beam->m_bIsOn);
    }
    static float BeamLength(const RotatingLaserBeam* beam) {
        return (beam->BeamEnd().xy() - beam->transform().Position().xy()).Length();
    }
};

TEST_F(RotatingBeamTest, TheBeamEndsAtTheFirstSolidThingOnItsRay) {
    struct Obstacle {
        // Position is the centre and size the full extent, so the face that the beam meets lies
        // half a width nearer than the position.
        const char* tag;
        eng::Vec2 at;
        eng::Vec2 size;
        bool trigger;
    };
    struct Case {
        const char* what;
        std::vector<Obstacle> obstacles;
        float expectedLength;
    };
    // Near face at 1.5 - 0.2 / 2 = 1.4, the length expected wherever the wall stops the beam. The
    // enemy's is at 0.8 - 0.1 / 2 = 0.75.
    const Obstacle wall{"Environment", {1.5f, 0.0f}, {0.2f, 1.0f}, false};
    // The wall is listed, and so created, before the enemy: the nearest hit has to win, not the
    // oldest object. In the last case the block surrounds the emitter, so the ray starts inside it
    // and must still reach the wall. 3.84 is the length of a beam that meets nothing.
    const Case cases[] = {
        {"nothing in the way", {}, 3.84f},
        {"a wall", {wall}, 1.4f},
        {"an enemy before the wall", {wall, {"Enemy", {0.8f, 0.0f}, {0.1f, 0.1f}, false}}, 0.75f},
        {"a trigger area is passed through", {wall, {"Doorway", {0.8f, 0.0f}, {0.1f, 0.4f}, true}}, 1.4f},
        {"what stands behind the emitter", {{"Environment", {-1.0f, 0.0f}, {0.2f, 1.0f}, false}}, 3.84f},
        {"the emitter's own body", {wall, {"Environment", {0.0f, 0.0f}, {0.1f, 0.1f}, false}}, 1.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<eng::GameObject*> made;
        for (const Obstacle& o : c.obstacles) made.push_back(Block("Obstacle", o.tag, o.at, o.size, o.trigger));
        RotatingLaserBeam* beam = Beam({});
        SwitchOn(beam);
        Frame(2);
        EXPECT_NEAR(BeamLength(beam), c.expectedLength, 1e-3f);
        EXPECT_NEAR(beam->BeamEnd().y, 0.0f, 1e-4f);
        // Beam and obstacles go at once, so that the next case's ray can meet only its own
        // obstacles.
        world.DestroyImmediate(beam->gameObject());
        for (eng::GameObject* o : made) world.DestroyImmediate(o);
    }
}

TEST_F(RotatingBeamTest, TheSweepTurnsThroughItsArcAtTheRateItsDurationGives) {
    // 90 degrees in 6 s, linear: 15 degrees a second from -45 to +45 round the downward centre.
    RotatingLaserBeam* beam = Beam({.dir = EDirection::_VERTICAL_U2D, .arc = 90.0f, .duration = 6.0f});
    SwitchOn(beam);
    // Every time below counts from the moment the sweep began, not from room entry, so the length
    // of the warning does not enter into the expected angles.
    const float t0 = beam->m_fEventTime;
    for (float fAt : {1.5f, 3.0f, 4.5f, 5.9f}) {
        RunUntil(t0, fAt);
        // Worked from the real clock, since RunUntil can overshoot by up to a frame. At exactly
        // 1.5 s it gives 15 * 1.5 - 45 = -22.5 degrees. The last sample, 5.9 s, stays just short
        // of the sweep's end at 6 s.
        const float fAngle = 15.0f * (Now() - t0) - 45.0f;
        EXPECT_NEAR(beam->m_fTrackingAngle, fAngle, 1e-2f) << "at " << fAt << " s";
        // One frame turns the beam 15 / 60 = 0.25 degrees, so 0.3 allows a single frame of
        // overshoot.
        EXPECT_NEAR(fAngle, 15.0f * fAt - 45.0f, 0.3f);  // within a frame of the nominal time
        // Nothing in the way: the end is a room's width along the turned direction.
        const float a = fAngle * eng::kDeg2Rad;
        // Angle 0 points straight down and positive angles lean towards +x, hence sine for x and
        // minus cosine for y. At +45 degrees the end would be near (2.715, -2.715).
        EXPECT_NEAR(beam->BeamEnd().x, 3.84f * std::sin(a), 2e-3f);
        EXPECT_NEAR(beam->BeamEnd().y, -3.84f * std::cos(a), 2e-3f);
    }
}

TEST_F(RotatingBeamTest, TheSweepEasesInAndOutAtBothEnds) {
    // Quartic ease-in-out: 8 x^4 below the middle, 1 - (2 - 2x)^4 / 2 above it; so a quarter of
    // the way in time is 1/32 of the arc.
    auto quartic = [](float x) {
        return x < 0.5f ? 8.0f * x * x * x * x : 1.0f - std::pow(2.0f - 2.0f * x, 4.0f) / 2.0f;
    };
    RotatingLaserBeam* beam =
        Beam({.dir = EDirection::_VERTICAL_D2U, .arc = 90.0f, .duration = 6.0f, .easing = EEasingType::Quartic});
    SwitchOn(beam);
    const float t0 = beam->m_fEventTime;
    // At 1.5 s the eased angle is 90 / 32 - 45 = -42.19 degrees, where a linear sweep would
    // already be at -22.5. At 3 s it is 0 and at 4.5 s it is +42.19, the mirror image.
    for (float fAt : {1.5f, 3.0f, 4.5f}) {
        RunUntil(t0, fAt);
        EXPECT_NEAR(beam->m_fTrackingAngle, 90.0f * quartic((Now() - t0) / 6.0f) - 45.0f, 2e-2f) << "at " << fAt;
    }
    // Checks the test's own curve against the hand-worked 1/32, so a slip in the lambda cannot
    // pass as the expected value.
    EXPECT_NEAR(90.0f * quartic(0.25f) - 45.0f, 90.0f / 32.0f - 45.0f, 1e-5f);
}

TEST_F(RotatingBeamTest, AfterEachSweepItRestsThenSweepsBackOrStartsOver) {
    struct Case {
        bool pingPong;
        float angleHalfWayThroughSecondSweep;
    };
    // The angle is sampled 1.5 s into a second sweep of 6 s, a quarter of the way. Ping-pong runs
    // the arc backwards, 90 * 0.75 - 45 = 22.5; a restart runs it forwards again, 90 * 0.25 - 45 =
    // -22.5.
    for (const Case c : {Case{true, 22.5f}, Case{false, -22.5f}}) {
        SCOPED_TRACE(c.pingPong ? "ping-pong" : "restart");
        RotatingLaserBeam* beam = Beam(
            {.dir = EDirection::_VERTICAL_U2D, .arc = 90.0f, .duration = 6.0f, .timer = true, .pingPong = c.pingPong});
        // Not part of Setup, so it is set here, before room entry starts the rhythm.
        beam->m_fTimeOff = 1.0f;
        SwitchOn(beam);
        const float t0 = beam->m_fEventTime;
        RunUntil(t0, 6.05f);  // a sweep and its two frames
        EXPECT_FALSE(beam->m_bIsOn);
        EXPECT_FLOAT_EQ(BeamLength(beam), 0.0f);  // collapsed onto the emitter
        // The rest lasts from about 6.03 s to 7.03 s and the 0.6 s warning fills its end, so at
        // 6.95 s the beam is still off but already warning.
        RunUntil(t0, 6.95f);
        EXPECT_FALSE(beam->m_bIsOn);
        EXPECT_TRUE(beam->m_bIsWindingUp) << "the warning takes the end of the rest, not more";
        RunUntil(t0, 7.1f);
        ASSERT_TRUE(beam->m_bIsOn);
        // m_fEventTime has moved on to the second switch-on, so the second sweep is timed from its
        // own start.
        const float t1 = beam->m_fEventTime;
        // 6 s of sweep, 1 s of rest and two frames of 1/60 s make 7.033 s.
        EXPECT_NEAR(t1 - t0, 7.033f, 0.04f);
        RunUntil(t1, 1.5f);
        const float fDone = (Now() - t1) / 6.0f;
        EXPECT_NEAR(beam->m_fTrackingAngle, 90.0f * (c.pingPong ? 1.0f - fDone : fDone) - 45.0f, 1e-2f);
        EXPECT_NEAR(beam->m_fTrackingAngle, c.angleHalfWayThroughSecondSweep, 0.5f);
        world.DestroyImmediate(beam->gameObject());
    }
}

TEST_F(RotatingBeamTest, AnArcOffsetOfAHalfStartsInTheMiddleOfTheArc) {
    RotatingLaserBeam* beam =
        Beam({.dir = EDirection::_VERTICAL_U2D, .arc = 90.0f, .duration = 6.0f, .arcOffset = 0.5f});
    SwitchOn(beam);
    Frame();
    // Half of 90 degrees less 45 is 0. The tolerance covers the 0.25 degrees that one frame of
    // sweep adds.
    EXPECT_NEAR(beam->m_fTrackingAngle, 0.0f, 0.3f);
}

TEST_F(RotatingBeamTest, ANonTravelDirectionDrawsNoBeamAndHitsNothing) {
    // Straight below the emitter, where a beam pointing down would kill it within the 30 frames.
    Ship({0.0f, -0.5f});
    for (EDirection dir : {EDirection::_VERTICAL, EDirection::_HORIZONTAL}) {
        RotatingLaserBeam* beam = Beam({.dir = dir, .arc = 90.0f});
        // The beam still counts as switched on, since SwitchOn asserts m_bIsOn; what it lacks is
        // length, and so anything to hit with.
        SwitchOn(beam);
        Frame(30);
        EXPECT_FLOAT_EQ(BeamLength(beam), 0.0f);
        world.DestroyImmediate(beam->gameObject());
    }
    EXPECT_FALSE(ShipMarkedForDeath());
}

TEST_F(RotatingBeamTest, TheBeamKillsTheShipItMeetsAndStopsThere) {
    Ship({0.0f, -1.0f});
    RotatingLaserBeam* beam = Beam({.dir = EDirection::_VERTICAL_U2D});
    // A frame before room entry: a beam that has not been switched on must leave the ship alone.
    Frame();
    EXPECT_FALSE(ShipMarkedForDeath());
    SwitchOn(beam);
    Frame(2);
    EXPECT_TRUE(ShipMarkedForDeath());
    // The ship's circle has radius 0.06 round y = -1, so its upper edge, where the beam stops, is
    // at -0.94.
    EXPECT_NEAR(beam->BeamEnd().y, -0.94f, 2e-3f);
}

TEST_F(RotatingBeamTest, ThePlayersDeathSwitchesItOffAndTheRespawnStartsAfterTheStartDelay) {
    RotatingLaserBeam* beam = Beam({.dir = EDirection::_VERTICAL_U2D, .arc = 90.0f, .timer = true, .startDelay = 1.5f});
    beam->OnRoomEnter();
    float t0 = Now();
    RunUntil(t0, 1.4f);
    EXPECT_FALSE(beam->m_bIsOn);
    // The warning runs inside the start delay, not after it: with 0.6 s added to the 1.5 s the
    // beam would come on only at 2.1 s and miss this check.
    RunUntil(t0, 1.6f);
    EXPECT_TRUE(beam->m_bIsOn);
    // Checked without a frame in between, so death must switch the beam off within the call
    // itself.
    beam->OnPlayerHasDied();
    EXPECT_FALSE(beam->m_bIsOn);
    Frame(Frames(10.0f));
    EXPECT_FALSE(beam->m_bIsOn);  // no switch was left pending
    // A respawn waits the whole start delay again, just as room entry does, so the same two
    // samples apply.
    beam->OnPlayerRespawn();
    t0 = Now();
    RunUntil(t0, 1.4f);
    EXPECT_FALSE(beam->m_bIsOn);
    RunUntil(t0, 1.6f);
    EXPECT_TRUE(beam->m_bIsOn);
    beam->OnRoomExit();
    Frame(Frames(10.0f));
    EXPECT_FALSE(beam->m_bIsOn);
    EXPECT_FALSE(beam->m_gcLineRenderer->Enabled());
}

// ---- timed barrier ------------------------------------------------------------------------------

class BarrierTest : public HazardsWorld {
protected:
    // Uses the shipped template, so the timings are the template's until a test overwrites them,
    // which it does before OnRoomEnter. Returns null if the template or its component is missing.
    TimedLaserBarrier* Barrier(eng::Vec2 at = {}) {
        eng::GameObject* o = Instance("Hazard_TimedBarrier", eng::Vec3{at, 0});
        return o ? o->GetComponent<TimedLaserBarrier>() : nullptr;
    }
    // Drawn and lethal together. A false result says only that at least one of the two is
    // disabled.
    static bool LooksOn(const TimedLaserBarrier* b) {
        return b->m_gcLaserLine->Enabled() && b->m_gcCollision->Enabled();
    }
};

TEST_F(BarrierTest, OnAndOffFollowTheTimingTable) {
    struct Case {
        float startOffset, timeOn, timeOff;
        std::vector<std::pair<float, bool>> samples;  // seconds after room entry, expected on
    };
    // Sampled in the middle of each phase. A switch-on at room entry (offset 0 or less) or
    // after a start offset shorter than the warning (0.6 s) comes when the warning has run.
    const Case cases[] = {
        {-1.0f, 1.0f, 1.0f, {{0.0f, false}, {0.3f, false}, {1.1f, true}, {2.1f, false}, {3.1f, true}}},
        {1.5f, 1.0f, 1.0f, {{0.0f, false}, {1.0f, false}, {2.0f, true}, {3.0f, false}, {4.0f, true}}},
        {0.5f, 1.0f, 1.0f, {{0.0f, false}, {0.3f, false}, {1.1f, true}, {2.1f, false}, {3.1f, true}}},
        {0.0f, 0.5f, 1.5f, {{0.0f, false}, {0.3f, false}, {0.85f, true}, {1.85f, false}, {2.85f, true}}},
    };
    // First row: on at 0.6 s when the warning ends, off at 1.6, on at 2.6, off at 3.6. Second row:
    // on at 1.5 s, off at 2.5, on at 3.5. The third matches the first because 0.5 s is shorter
    // than the warning. Fourth: on at 0.6 s, off at 1.1, on at 2.6. Later warnings fall inside the
    // off time and do not lengthen the period.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startOffset);
        TimedLaserBarrier* b = Barrier();
        ASSERT_NE(b, nullptr);
        b->m_fTimeStartOffset = c.startOffset;
        b->m_fTimeOn = c.timeOn;
        b->m_fTimeOff = c.timeOff;
        EXPECT_FALSE(LooksOn(b));
        b->OnRoomEnter();
        const float t0 = Now();
        // Samples must be in ascending order, because RunUntil only moves the clock forward.
        for (const auto& [seconds, on] : c.samples) {
            RunUntil(t0, seconds);
            EXPECT_EQ(b->IsOn(), on) << "at " << seconds << " s";
            // The barrier's own state and its line and collider are checked separately, so that
            // the two cannot drift apart.
            EXPECT_EQ(LooksOn(b), on) << "at " << seconds << " s";
        }
        b->OnRoomExit();
        world.DestroyImmediate(b->gameObject());
    }
}

TEST_F(BarrierTest, ItKillsTheShipInItsAreaOnlyWhileOn) {
    TimedLaserBarrier* b = Barrier({0.5f, 0.0f});
    b->m_fTimeStartOffset = 1.5f;
    // The ship stands in the area from the start and never moves, so the switch-on itself must
    // kill what is already inside. At 1.4 s the warning is running, which shows that it does no
    // harm.
    Ship({0.5f, 0.1f});
    b->OnRoomEnter();
    const float t0 = Now();
    RunUntil(t0, 1.4f);
    EXPECT_FALSE(ShipMarkedForDeath());
    RunUntil(t0, 1.6f);
    EXPECT_TRUE(ShipMarkedForDeath());
}

TEST_F(BarrierTest, SwitchedOffForGoodItStaysOffThroughTimersDeathsAndRespawns) {
    TimedLaserBarrier* b = Barrier();
    b->OnRoomEnter();
    Frame(Frames(LaserWindUp::s_fDuration) + 10);
    // With true, the switch-off also sets m_bIsDeactivated, and the respawn below must respect
    // that mark instead of starting the rhythm again.
    b->TurnOffInstant(true);  // as a solved room does
    Frame(Frames(3.0f));
    EXPECT_FALSE(b->IsOn());
    b->OnPlayerHasDied();
    b->OnPlayerRespawn();
    Frame(Frames(3.0f));
    EXPECT_FALSE(b->IsOn());
    EXPECT_TRUE(b->m_bIsDeactivated);
    // A plain switch-off clears the mark: the next respawn switches it on again.
    b->TurnOffInstant(false);
    b->OnPlayerRespawn();
    // Even after a respawn the barrier warns first and does not come on directly.
    EXPECT_TRUE(b->IsWindingUp());
    Frame(Frames(LaserWindUp::s_fDuration) + 1);
    EXPECT_TRUE(b->IsOn());
}

TEST_F(BarrierTest, LeavingTheRoomOrDyingStopsTheRhythm) {
    TimedLaserBarrier* b = Barrier();
    b->OnRoomEnter();
    Frame(Frames(1.5f));
    b->OnRoomExit();
    // Long enough for a switch left pending by the room exit to show itself.
    Frame(Frames(5.0f));
    EXPECT_FALSE(b->IsOn());
    // Coming back starts from the warning again, whatever phase the rhythm was in when the room
    // was left.
    b->OnRoomEnter();
    Frame(Frames(LaserWindUp::s_fDuration) + 1);
    EXPECT_TRUE(b->IsOn());
    b->OnPlayerHasDied();
    // Death must cancel a warning as well as the beam, or the barrier would come on once the
    // warning ran out.
    EXPECT_FALSE(b->IsWindingUp());
    Frame(Frames(5.0f));
    EXPECT_FALSE(b->IsOn());
}

// ---- floating laser -----------------------------------------------------------------------------

class FloatingLaserTest : public HazardsWorld {
protected:
    Behaviour_FloatingLaser* Laser(eng::Vec2 at = {}) {
        eng::GameObject* o = Instance("Enemy_FloatingLaser", eng::Vec3{at, 0});
        return o ? o->GetComponent<Behaviour_FloatingLaser>() : nullptr;
    }
    using S = Behaviour_FloatingLaser::ELaserState;
};

TEST_F(FloatingLaserTest, ItIdlesWarmsUpAndFiresOnTheTenSecondCycle) {
    Behaviour_FloatingLaser* laser = Laser();
    ASSERT_NE(laser, nullptr);
    Frame();
    EXPECT_FALSE(laser->IsBeamActive());  // the first activation switches the beam off
    laser->OnRoomEnter();
    struct Sample {
        float seconds;
        S state;
        bool beam;
    };
    // 6.25 s idle, 0.75 s warm-up, 3 s firing, then 6.25 s idle again. Each change comes on
    // the first frame at or after its time, so later samples allow a frame per change.
    const Sample samples[] = {{6.15f, S::_IDLE_OFF, false}, {6.4f, S::_WARM_UP, false},   {6.9f, S::_WARM_UP, false},
                              {7.15f, S::_IDLE_ON, true},   {9.9f, S::_IDLE_ON, true},    {10.15f, S::_IDLE_OFF, false},
                              {16.1f, S::_IDLE_OFF, false}, {16.45f, S::_WARM_UP, false}, {17.2f, S::_IDLE_ON, true}};
    const float t0 = Now();
    for (const Sample& s : samples) {
        RunUntil(t0, s.seconds);
        EXPECT_EQ(laser->GetLaserState(), s.state) << "at " << s.seconds << " s";
        EXPECT_EQ(laser->IsBeamActive(), s.beam) << "at " << s.seconds << " s";
    }
}

TEST_F(FloatingLaserTest, ItsBeamKillsTheShipItCrosses) {
    Behaviour_FloatingLaser* laser = Laser();
    Ship({1.0f, 0.0f});
    Frame();
    laser->OnRoomEnter();
    const float t0 = Now();
    // 6.9 s lies in the warm-up and 7.2 s just after the beam comes on at 7 s, so the ship must
    // survive the first and not the second.
    RunUntil(t0, 6.9f);
    EXPECT_FALSE(ShipMarkedForDeath());
    RunUntil(t0, 7.2f);
    EXPECT_TRUE(ShipMarkedForDeath());
}

TEST_F(FloatingLaserTest, ThePlayersDeathFreezesItAndTheRespawnStartsTheCycleAgain) {
    Behaviour_FloatingLaser* laser = Laser();
    Frame();
    laser->OnRoomEnter();
    // Half a second into firing, so death has an active beam to switch off.
    RunUntil(Now(), 7.5f);
    ASSERT_TRUE(laser->IsBeamActive());
    laser->OnPlayerHasDied();
    EXPECT_FALSE(laser->IsBeamActive());
    // Twenty seconds is two whole cycles, so a laser that had kept running would be firing again
    // by now. The state alone could not tell that from a frozen one; the inactive beam does. It
    // also means that _IDLE_ON does not by itself prove that the beam is on.
    Frame(Frames(20.0f));
    EXPECT_FALSE(laser->IsBeamActive());
    EXPECT_EQ(laser->GetLaserState(), S::_IDLE_ON);  // frozen where it was
    laser->OnPlayerRespawn();
    const float t1 = Now();
    // The cycle starts over with its full idle phase, so the times count from the respawn exactly
    // as they do from room entry.
    RunUntil(t1, 6.15f);
    EXPECT_EQ(laser->GetLaserState(), S::_IDLE_OFF);
    RunUntil(t1, 7.15f);
    EXPECT_TRUE(laser->IsBeamActive());
}

// ---- the warning before each laser kills ---------------------------------------------------------

class WindUpTest : public HazardsWorld {};

TEST_F(WindUpTest, EveryLaserWarnsWithAHarmlessFlickeringLineBeforeItKills) {
    using S = Behaviour_FloatingLaser::ELaserState;
    struct Case {
        const char* hazard;
        eng::Vec2 at, ship;                           // the ship stands where the beam will be
        std::function<void(eng::GameObject*)> start;  // from rest to the start of the warning
    };
    const Case cases[] = {
        {"Hazard_RotatingLaser",
         {0.0f, 0.5f},
         {0.0f, -0.3f},
         [](eng::GameObject* o) {
             auto* beam = o->GetComponent<RotatingLaserBeam>();
             beam->m_fRotationArcDegrees = 0.0f;  // straight down, at the ship
             beam->OnRoomEnter();
         }},
        {"Hazard_TimedBarrier",
         {1.0f, 0.0f},
         {1.0f, 0.1f},
         [](eng::GameObject* o) { o->GetComponent<TimedLaserBarrier>()->OnRoomEnter(); }},
        {"Enemy_FloatingLaser",
         {0.0f, 0.0f},
         {1.0f, 0.0f},
         [this](eng::GameObject* o) {
             auto* laser = o->GetComponent<Behaviour_FloatingLaser>();
             // A frame before room entry lets the first activation switch the beam off, as in the
             // cycle test.
             Frame();
             laser->OnRoomEnter();
             // The idle phase lasts 6.25 s, so the limit of 10 s is reached only if the warm-up
             // never comes.
             for (int guard = 0; laser->GetLaserState() != S::_WARM_UP && guard < Frames(10.0f); ++guard) Frame();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hazard);
        // Each case needs a fresh ship, because the one before has been marked for death;
        // ShipMarkedForDeath reads the ship made last.
        eng::GameObject* goShip = Ship(c.ship);
        eng::GameObject* o = Instance(c.hazard, eng::Vec3{c.at, 0.0f});
        ASSERT_NE(o, nullptr);
        LaserWindUp* warning = LaserWindUp::FindOn(o);
        ASSERT_NE(warning, nullptr) << "the template carries its warning line";
        Frame();
        EXPECT_FALSE(warning->IsShowing()) << "no warning at rest";
        c.start(o);
        const float t0 = Now();
        bool bSawBright = false, bSawDim = false;
        float fWarned = 0.0f;
        // If the warning does not show straight after the start, the body is skipped, fWarned
        // stays 0 and the checks below fail. The 5 s limit ends the loop if the warning never goes
        // out.
        while (warning->IsShowing() && Now() - t0 < 5.0f) {
            EXPECT_FALSE(ShipMarkedForDeath()) << "harmless " << Now() - t0 << " s into the warning";
            const eng::LineRenderer* line = warning->m_gcLine.Get();
            ASSERT_NE(line, nullptr);
            EXPECT_TRUE(line->Enabled());
            EXPECT_LE(line->startWidth, 0.01f) << "a thin line";
            (warning->IsBright() ? bSawBright : bSawDim) = true;
            // Holds the time of the last frame on which the warning still showed, a little less
            // than its full length; the 0.5 s bound leaves room for that under the 0.6 s warning.
            fWarned = Now() - t0;
            Frame();
        }
        EXPECT_GE(fWarned, 0.5f) << "warned long enough to read";
        EXPECT_TRUE(bSawBright && bSawDim) << "it flickers";
        // A few frames for the beam to come on and its hit to reach the ship.
        Frame(3);
        EXPECT_TRUE(ShipMarkedForDeath()) << "lethal once the warning ends";
        EXPECT_FALSE(warning->IsShowing());
        world.DestroyImmediate(o);
        world.DestroyImmediate(goShip);
    }
}

TEST_F(WindUpTest, ARotatingLasersWarningLiesWhereItsSweepStartsAndStopsAtAWall) {
    // The top of the wall is at -0.6 + 0.1 / 2 = -0.55, and it is wide enough to stay under the
    // beam as the sweep begins.
    Block("Wall", "Environment", {0.0f, -0.6f}, {4.0f, 0.1f});
    eng::GameObject* o = Instance("Hazard_RotatingLaser", {0.0f, 0.5f, 0.0f});
    auto* beam = o->GetComponent<RotatingLaserBeam>();
    beam->OnRoomEnter();
    Frame();
    const eng::LineRenderer* line = LaserWindUp::FindOn(o)->m_gcLine.Get();
    // Point 1 is the far end of the warning line. It is copied now, while the warning shows, to be
    // compared with the beam that comes later.
    const eng::Vec2 vWarned = line->WorldPoint(1).xy();
    for (int guard = 0; !beam->m_bIsOn && guard < Frames(2.0f); ++guard) Frame();
    Frame();
    // The sweep may have turned a little by the time the beam is read, hence the looser tolerance
    // here.
    EXPECT_LT((vWarned - beam->BeamEnd().xy()).Length(), 0.02f) << "the first beam falls on the warned line";
    EXPECT_NEAR(vWarned.y, -0.55f, 2e-3f) << "up to the wall, like the beam";
}

}  // namespace
}  // namespace hazardstest
