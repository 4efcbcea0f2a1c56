// Delayed calls and routines: due times in scaled and unscaled time, owners that go away,
// cancelling, and calls or routines added from inside others.
#include <stdexcept>

#include "CoreTestKit.h"

namespace eng::test {
namespace {

/// Frame number (1-based) on which each named call ran.
struct CallLog {
    std::vector<std::pair<std::string, uint64_t>> runs;
    // The returned closure keeps a pointer to this log and a reference to the world, and reads the
    // frame number when it runs, not when it is made. The log must therefore stay in place until
    // the last frame that could run the call.
    std::function<void()> Mark(World& w, std::string name) {
        return [this, &w, name] { runs.emplace_back(name, w.FrameCount()); };
    }
    // Returns the first run only, so a call that ran twice looks like one that ran once. Frames
    // count from 1, which leaves -1 free for "did not run" and makes "> 0" a valid test for having
    // run.
    int FrameOf(const std::string& name) const {
        for (auto& [n, f] : runs)
            if (n == name) return static_cast<int>(f);
        return -1;
    }
};

struct DueCase {
    const char* name;
    float delay;
    bool unscaled;
    float timeScale;
    int expectedFrame;  // -1: not within 120 frames
};

class DelayedCallDueTest : public WorldTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(DelayedCallDueTest, RunsOnTheFrameItFallsDue) {
    const DueCase& tc = GetParam();
    CallLog calls;
    Recorder* owner = Make("Owner");
    W().time().timeScale = tc.timeScale;
    W().Invoke(owner, tc.delay, calls.Mark(W(), "c"), tc.unscaled);
    Frames(120);
    EXPECT_EQ(calls.FrameOf("c"), tc.expectedFrame);
    // The 120 frames go at least 60 past the latest due frame in the table, so a call that stayed
    // queued after running would raise this count.
    EXPECT_EQ(calls.runs.size(), tc.expectedFrame < 0 ? 0u : 1u);
}

// At 1/60 s a frame, 0.5 s takes 30 frames. With timeScale 0.5 each frame adds only 1/120 s of
// scaled time, hence 60. With timeScale 0 scaled time stands still and the call is not reached,
// while an unscaled call still lands on frame 30.
INSTANTIATE_TEST_SUITE_P(Delays, DelayedCallDueTest,
                         ::testing::Values(DueCase{"ZeroRunsInTheFirstFrame", 0, false, 1, 1},
                                           DueCase{"HalfSecond", 0.5f, false, 1, 30},
                                           DueCase{"OneSecond", 1.0f, false, 1, 60},
                                           DueCase{"HalfSpeedTakesTwiceAsLong", 0.5f, false, 0.5f, 60},
                                           DueCase{"ScaledWaitsWhileTimeIsStopped", 0.5f, false, 0, -1},
                                           DueCase{"UnscaledRunsWhileTimeIsStopped", 0.5f, true, 0, 30},
                                           DueCase{"UnscaledIgnoresDoubleSpeed", 0.5f, true, 2, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

// The 30 stopped frames count nothing towards the 0.1 s delay. After the restart it takes six
// frames of 1/60 s, so the call lands on frame 30 + 6 = 36.
TEST_F(WorldTest, ScaledCallResumesWhenTimeRestarts) {
    CallLog calls;
    W().time().timeScale = 0;
    W().Invoke(nullptr, 0.1f, calls.Mark(W(), "scaled"));
    Frames(30);
    EXPECT_TRUE(calls.runs.empty());
    W().time().timeScale = 1;
    Frames(6);
    EXPECT_EQ(calls.FrameOf("scaled"), 36);
}

struct OwnerGoneCase {
    const char* name;
    std::function<void(World&, Recorder*)> removeOwner;
    // Expected for the delayed call and the routine alike.
    bool runs;
};

class DelayedCallOwnerTest : public WorldTest, public ::testing::WithParamInterface<OwnerGoneCase> {};

TEST_P(DelayedCallOwnerTest, CallIsSkippedOnlyWhenItsOwnerIsGone) {
    CallLog calls;
    Recorder* owner = Make("Owner");
    W().Invoke(owner, 0.1f, calls.Mark(W(), "call"));
    W().StartRoutine(owner, [&] {
        calls.runs.emplace_back("routine", W().FrameCount());
        return true;
    });
    // After one frame the routine is already stepping, while the 0.1 s call, due on frame 6, is
    // still waiting when the owner is removed.
    Frames(1);
    GetParam().removeOwner(W(), owner);
    Frames(10);
    EXPECT_EQ(calls.FrameOf("call") > 0, GetParam().runs);
    size_t routineRuns = 0;
    // A deferred destroy lets the owner run through frame 2; from frame 3 on it is gone.
    for (auto& [n, f] : calls.runs) routineRuns += n == "routine" && f > 2;
    EXPECT_EQ(routineRuns > 0, GetParam().runs);
}

// Disabling is not removal, so both keep running. Destroying just the component ends both although
// its object lives on, because the owner handed to Invoke and StartRoutine is the component.
INSTANTIATE_TEST_SUITE_P(
    Owners, DelayedCallOwnerTest,
    ::testing::Values(
        OwnerGoneCase{"OwnerAlive", [](World&, Recorder*) {}, true},
        OwnerGoneCase{"OwnerDisabledStillCounts", [](World&, Recorder* o) { o->SetEnabled(false); }, true},
        OwnerGoneCase{"OwnerDestroyedDeferred", [](World& w, Recorder* o) { w.Destroy(o->gameObject()); }, false},
        OwnerGoneCase{"OwnerDestroyedNow", [](World& w, Recorder* o) { w.DestroyImmediate(o->gameObject()); }, false},
        OwnerGoneCase{"OwnerComponentRemoved", [](World& w, Recorder* o) { w.DestroyImmediate(o); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// 0.01 s passes within the first frame, so the two early calls tie and keep the order they were
// made in. The 0.05 s call was made first yet runs last.
TEST_F(WorldTest, CallsDueTogetherRunInDueOrderThenCallOrder) {
    CallLog calls;
    W().Invoke(nullptr, 0.05f, calls.Mark(W(), "late"));
    W().Invoke(nullptr, 0.01f, calls.Mark(W(), "early"));
    W().Invoke(nullptr, 0.01f, calls.Mark(W(), "early2"));
    Frames(5);
    ASSERT_EQ(calls.runs.size(), 3u);
    EXPECT_EQ(calls.runs[0].first, "early");
    EXPECT_EQ(calls.runs[1].first, "early2");
    EXPECT_EQ(calls.runs[2].first, "late");
}

TEST_F(WorldTest, CancelledCallNeverRuns) {
    CallLog calls;
    uint64_t id = W().Invoke(nullptr, 0.1f, calls.Mark(W(), "x"));
    // Shares the due time of "x", so its run on frame 6 shows that cancelling goes by id and takes
    // nothing else along.
    W().Invoke(nullptr, 0.1f, calls.Mark(W(), "y"));
    W().CancelCall(id);
    Frames(20);
    EXPECT_EQ(calls.FrameOf("x"), -1);
    EXPECT_EQ(calls.FrameOf("y"), 6);
}

TEST_F(WorldTest, CallMayCancelAnotherDueInTheSameFrame) {
    CallLog calls;
    uint64_t victim = 0;
    auto mark = calls.Mark(W(), "canceller");
    // Both calls fall due on frame 6 and this one, made first, runs first, so the cancel has to
    // reach a call that is already due. victim is captured by reference because its id is known
    // only after the second Invoke.
    W().Invoke(nullptr, 0.1f, [&, mark] {
        W().CancelCall(victim);
        mark();
    });
    victim = W().Invoke(nullptr, 0.1f, calls.Mark(W(), "victim"));
    Frames(20);
    EXPECT_EQ(calls.FrameOf("canceller"), 6);
    EXPECT_EQ(calls.FrameOf("victim"), -1);
}

TEST_F(WorldTest, CallAddedByACallRunsInALaterFrame) {
    CallLog calls;
    W().Invoke(nullptr, 0, [&] {
        calls.runs.emplace_back("outer", W().FrameCount());
        // Due at once, yet it waits for frame 2. If it ran in the same pass, a zero-delay call
        // that adds itself again would never let the frame end.
        W().Invoke(nullptr, 0, calls.Mark(W(), "inner"));
    });
    Frames(3);
    EXPECT_EQ(calls.FrameOf("outer"), 1);
    EXPECT_EQ(calls.FrameOf("inner"), 2);
}

TEST_F(WorldTest, FaultInACallIsLoggedAndOthersStillRun) {
    LogCapture capture;
    CallLog calls;
    W().Invoke(nullptr, 0, [] { throw std::runtime_error("call failed"); });
    W().Invoke(nullptr, 0, calls.Mark(W(), "next"));
    Frames(1);
    EXPECT_TRUE(capture.Contains("call failed"));
    EXPECT_EQ(calls.FrameOf("next"), 1);
}

TEST_F(WorldTest, RoutineStepsOncePerFrameUntilItSaysDone) {
    int steps = 0;
    // Returning true asks for another step. The result is true for steps 1 to 3 and false on step
    // 4, which removes the routine, so the other six frames add nothing.
    W().StartRoutine(nullptr, [&] { return ++steps < 4; });
    EXPECT_EQ(W().RoutineCount(), 1u);
    Frames(10);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(W().RoutineCount(), 0u);
}

TEST_F(WorldTest, RoutinesCanBeStoppedByIdOrByOwner) {
    Recorder* owner = Make("Owner");
    int a = 0, b = 0, c = 0;
    uint64_t idA = W().StartRoutine(owner, [&] {
        ++a;
        return true;
    });
    W().StartRoutine(owner, [&] {
        ++b;
        return true;
    });
    W().StartRoutine(nullptr, [&] {
        ++c;
        return true;
    });
    Frames(2);
    W().StopRoutine(idA);
    Frames(2);
    // Stops what is left of the owner's routines, here only b, and leaves the ownerless c alone.
    // Hence a steps for 2 frames, b for 4 and c for all 6.
    W().StopRoutines(owner);
    Frames(2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(c, 6);
}

TEST_F(WorldTest, RoutineStartedByARoutineStepsFromTheNextFrame) {
    std::vector<std::string> steps;
    int outerSteps = 0;
    W().StartRoutine(nullptr, [&] {
        steps.push_back("outer" + std::to_string(W().FrameCount()));
        if (++outerSteps == 1)
            for (int i = 0; i < 100; ++i)  // enough to reallocate the routine list
                W().StartRoutine(nullptr, [&, i] {
                    if (i == 0) steps.push_back("inner" + std::to_string(W().FrameCount()));
                    return false;
                });
        // Reads a capture after the list may have been reallocated, so the running routine's
        // closure has to survive that growth.
        return outerSteps < 2;
    });
    Frames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"outer1", "outer2", "inner2"}));
    EXPECT_EQ(W().RoutineCount(), 0u);
}

TEST_F(WorldTest, RoutineMayStopItself) {
    uint64_t id = 0;
    int steps = 0;
    id = W().StartRoutine(nullptr, [&] {
        ++steps;
        // The stop wins over the "true" returned just below, which would otherwise bring a second
        // step.
        W().StopRoutine(id);
        return true;
    });
    Frames(3);
    EXPECT_EQ(steps, 1);
}

TEST_F(WorldTest, FaultingRoutineEndsAndIsLogged) {
    LogCapture capture;
    int steps = 0;
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which is no answer to whether the routine goes on.
    W().StartRoutine(nullptr, [&]() -> bool {
        ++steps;
        throw std::runtime_error("routine failed");
    });
    Frames(3);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(capture.Contains("routine failed"));
}

}  // namespace
}  // namespace eng::test
