// The frame loop: hook order, OnStart, fixed steps with the accumulator and the catch-up cap,
// execution order, enable/disable and activation, and faults inside hooks.
#include <stdexcept>

#include "CoreTestKit.h"

namespace eng::test {
namespace {

using Lines = std::vector<std::string>;

TEST_F(WorldTest, OneFrameRunsEveryPhaseInOrder) {
    RecordingSystem sys(&log);
    W().AddSystem(&sys);
    Recorder* b = nullptr;
    Recorder* a = Make("A", 0, [&](Recorder& self, std::string_view hook) {
        if (hook == "Frame" && W().FrameCount() == 1) {
            W().Invoke(&self, 0.0f, [&] { log.Add("call.Run"); });
            W().StartRoutine(&self, [&] {
                log.Add("routine.Step");
                return false;
            });
        }
        if (hook == "Late" && W().FrameCount() == 1) W().Destroy(b->gameObject());
    });
    b = Make("B");
    EXPECT_EQ(log.lines, (Lines{"A.Create", "A.Enable", "B.Create", "B.Enable"}));
    log.Clear();

    // The call and the routine made during the frame hooks run in this frame's delayed-call
    // and routine phase, between the frame and late hooks; B, destroyed during the late hooks,
    // still runs its own late hook and is torn down in the flush.
    W().RunFrame(kFrame, true);
    EXPECT_EQ(log.lines, (Lines{"sys.Begin", "A.Start", "B.Start", "A.Fixed", "B.Fixed", "sys.Fixed", "A.Frame",
                                "B.Frame", "call.Run", "routine.Step", "A.Late", "B.Late", "B.Disable", "B.Destroy",
                                "sys.End", "sys.Render"}));
    log.Clear();

    W().RunFrame(kFrame, false);
    EXPECT_EQ(log.lines, (Lines{"sys.Begin", "A.Fixed", "sys.Fixed", "A.Frame", "A.Late", "sys.End"}));
    EXPECT_EQ(a->gameObject()->name, "A");
    W().RemoveSystem(&sys);
}

TEST_F(WorldTest, StartRunsOnceBeforeTheFirstStepOfEachComponent) {
    Make("A");
    Frames(5);
    EXPECT_EQ(log.Of("Start").size(), 1u);
    Lines a = log.For("A");
    ASSERT_GE(a.size(), 3u);
    EXPECT_EQ(a[2], "Start");  // after Create and Enable, before any Fixed or Frame
    EXPECT_EQ(log.Of("Frame").size(), 5u);
}

struct FixedStepCase {
    const char* name;
    std::vector<float> frameSeconds;
    float timeScale;
    std::vector<int> stepsPerFrame;
};

class FixedStepTest : public WorldTest, public ::testing::WithParamInterface<FixedStepCase> {};

TEST_P(FixedStepTest, StepsPerFrameFollowTheAccumulator) {
    const FixedStepCase& tc = GetParam();
    Make("A");
    W().time().timeScale = tc.timeScale;
    std::vector<int> steps;
    for (float dt : tc.frameSeconds) {
        uint64_t before = W().time().fixedStepCount;
        log.Clear();
        W().RunFrame(dt, false);
        steps.push_back(static_cast<int>(W().time().fixedStepCount - before));
        EXPECT_EQ(static_cast<int>(log.Of("Fixed").size()), steps.back());
    }
    EXPECT_EQ(steps, tc.stepsPerFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStepTest,
    ::testing::Values(FixedStepCase{"OnePerFrameAt60", {kFrame, kFrame, kFrame}, 1, {1, 1, 1}},
                      FixedStepCase{"TwoPerFrameAt30", {1 / 30.0f, 1 / 30.0f}, 1, {2, 2}},
                      FixedStepCase{
                          "EveryOtherFrameAt120", {1 / 120.0f, 1 / 120.0f, 1 / 120.0f, 1 / 120.0f}, 1, {0, 1, 0, 1}},
                      FixedStepCase{"RemainderCarriesOver", {0.025f, 0.025f, 0.025f, 0.025f}, 1, {1, 2, 1, 2}},
                      FixedStepCase{"LongFrameIsCappedAndTheRestDropped", {0.1f, kFrame}, 1, {4, 1}},
                      FixedStepCase{"HugeFrameIsClampedThenCapped", {3.0f, kFrame}, 1, {4, 1}},
                      FixedStepCase{"TimeScaleZeroStopsFixedSteps", {kFrame, kFrame, kFrame}, 0, {0, 0, 0}},
                      FixedStepCase{"TimeScaleTwoDoublesThem", {kFrame, kFrame}, 2, {2, 2}},
                      FixedStepCase{"HalfTimeScaleHalvesThem", {kFrame, kFrame, kFrame, kFrame}, 0.5f, {0, 1, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldTest, HooksRunByExecutionOrderThenCreation) {
    const int orders[] = {0, -10, 5, 0, -10};
    for (int i = 0; i < 5; ++i) Make("c" + std::to_string(i), orders[i]);
    Frames(1);
    const Lines expected{"c1", "c4", "c0", "c3", "c2"};
    EXPECT_EQ(log.Of("Start"), expected);
    EXPECT_EQ(log.Of("Fixed"), expected);
    EXPECT_EQ(log.Of("Frame"), expected);
    EXPECT_EQ(log.Of("Late"), expected);

    // Added later but ordered earlier: it runs first from its first frame on; a later one with
    // an equal order runs after the older ones.
    Make("early", -20);
    Make("late0", 0);
    log.Clear();
    Frames(1);
    EXPECT_EQ(log.Of("Frame"), (Lines{"early", "c1", "c4", "c0", "c3", "late0", "c2"}));
}

TEST_F(WorldTest, DisabledComponentGetsNoStepsButStillExists) {
    Recorder* a = Make("A");
    a->SetEnabled(false);
    EXPECT_EQ(log.For("A"), (Lines{"Create", "Enable", "Disable"}));
    log.Clear();
    Frames(3);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(a->IsActiveAndEnabled());

    a->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(log.For("A"), (Lines{"Enable", "Start", "Fixed", "Frame", "Late"}));
}

TEST_F(WorldTest, ComponentDisabledBeforeItsFirstFrameStartsOnlyWhenEnabled) {
    GameObject* o = W().CreateObject("A");
    W().BeginConstruction();
    auto* a = o->AddComponent<Recorder>(&log, "A");
    a->SetEnabled(false);
    W().EndConstruction();
    Frames(2);
    EXPECT_EQ(log.For("A"), (Lines{"Create"}));
    a->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(log.For("A"), (Lines{"Create", "Enable", "Start", "Fixed", "Frame", "Late"}));
}

// Components with only some of the per-step hooks: the world learns which they lack and
// stops calling those, while the hooks they have keep running every frame.
struct OnlyFixed : Component {
    int* steps = nullptr;
    void OnFixedStep() override { ++*steps; }
};
struct OnlyFrames : Component {
    int* frames = nullptr;
    int* lates = nullptr;
    void OnFrame() override { ++*frames; }
    void OnLateFrame() override { ++*lates; }
};

TEST_F(WorldTest, HooksAComponentLacksAreSkippedAndTheOthersKeepRunning) {
    int steps = 0, frames = 0, lates = 0;
    auto* fixed = W().CreateObject("F")->AddComponent<OnlyFixed>();
    fixed->steps = &steps;
    auto* framed = W().CreateObject("G")->AddComponent<OnlyFrames>();
    framed->frames = &frames;
    framed->lates = &lates;
    Frames(4);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(lates, 4);
    EXPECT_TRUE(fixed->Lacks(Component::kLacksFrame) && fixed->Lacks(Component::kLacksLateFrame));
    EXPECT_FALSE(fixed->Lacks(Component::kLacksFixedStep));
    EXPECT_TRUE(framed->Lacks(Component::kLacksFixedStep));
    EXPECT_FALSE(framed->Lacks(Component::kLacksFrame) || framed->Lacks(Component::kLacksLateFrame));
    // Switched off and on again, each still gets what it has.
    fixed->SetEnabled(false);
    framed->gameObject()->SetActive(false);
    Frames(2);
    fixed->SetEnabled(true);
    framed->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(steps, 7);
    EXPECT_EQ(frames, 7);
    EXPECT_EQ(lates, 7);
}

TEST_F(WorldTest, ComponentWokenByAnotherStartStartsInTheNextPass) {
    // B sits before A in the hook order and is switched on by A's OnStart, after the start
    // walk has passed it: it starts at the next walk, the one before the frame hooks.
    Recorder* b = Make("B", -1);
    b->SetEnabled(false);
    Make("A", 0, [&](Recorder&, std::string_view hook) {
        if (hook == "Start") b->SetEnabled(true);
    });
    Frames(1);
    EXPECT_EQ(log.For("B"), (Lines{"Create", "Enable", "Disable", "Enable", "Start", "Frame", "Late"}));
    Frames(1);
    EXPECT_EQ(log.For("B"),
              (Lines{"Create", "Enable", "Disable", "Enable", "Start", "Frame", "Late", "Fixed", "Frame", "Late"}));
}

TEST_F(WorldTest, SetActiveOnParentReachesTheWholeSubtree) {
    Recorder* p = Make("P");
    Recorder* c = Make("C", 0, {}, p->gameObject());
    Recorder* g = Make("G", 0, {}, c->gameObject());
    Recorder* off = Make("Off", 0, {}, p->gameObject());
    off->gameObject()->SetActive(false);
    Frames(1);
    log.Clear();

    p->gameObject()->SetActive(false);
    EXPECT_EQ(log.lines, (Lines{"P.Disable", "C.Disable", "G.Disable"}));
    EXPECT_TRUE(c->gameObject()->ActiveSelf());
    EXPECT_FALSE(c->gameObject()->ActiveInHierarchy());
    EXPECT_FALSE(g->IsActiveAndEnabled());
    log.Clear();
    Frames(2);
    EXPECT_TRUE(log.lines.empty());

    p->gameObject()->SetActive(true);
    EXPECT_EQ(log.lines, (Lines{"P.Enable", "C.Enable", "G.Enable"}));
    EXPECT_FALSE(off->gameObject()->ActiveInHierarchy());  // its own switch still says off
    log.Clear();
    Frames(1);
    EXPECT_EQ(log.Of("Frame"), (Lines{"P", "C", "G"}));
    EXPECT_TRUE(log.For("Off").empty());
}

TEST_F(WorldTest, ReparentingUnderAnInactiveParentDeactivates) {
    Recorder* p = Make("P");
    p->gameObject()->SetActive(false);
    Recorder* c = Make("C");
    log.Clear();
    c->transform().SetParent(p->gameObject());
    EXPECT_EQ(log.lines, (Lines{"C.Disable"}));
    c->transform().SetParent(nullptr);
    EXPECT_EQ(log.lines, (Lines{"C.Disable", "C.Enable"}));
}

struct ThrowingHookCase {
    const char* hook;
};

class HookFaultTest : public WorldTest, public ::testing::WithParamInterface<ThrowingHookCase> {};

TEST_P(HookFaultTest, ExceptionInAHookIsLoggedAndPlayGoesOn) {
    const std::string bad = GetParam().hook;
    LogCapture capture;
    GameObject* o = W().CreateObject("Faulty");
    W().BeginConstruction();
    o->AddComponent<Recorder>(&log, "X", 0, [bad](Recorder&, std::string_view hook) {
        if (hook == bad) throw std::runtime_error("boom in " + bad);
    });
    Recorder* after = Make("After");
    W().EndConstruction();
    Frames(2);
    if (bad == "Disable") o->SetActive(false);
    if (bad == "Destroy") W().Destroy(o);
    Frames(1);

    EXPECT_TRUE(capture.Contains("boom in " + bad)) << "hook " << bad;
    // The faulty component's line still went into the log, and its neighbour ran every frame.
    EXPECT_FALSE(log.Of(bad).empty());
    EXPECT_EQ(log.For("After").size(), 2u + 1u + 3u * 3u);  // Create Enable Start + 3 x (Fixed Frame Late)
    EXPECT_TRUE(after->gameObject()->IsAlive());
}

INSTANTIATE_TEST_SUITE_P(Hooks, HookFaultTest,
                         ::testing::Values(ThrowingHookCase{"Create"}, ThrowingHookCase{"Enable"},
                                           ThrowingHookCase{"Start"}, ThrowingHookCase{"Fixed"},
                                           ThrowingHookCase{"Frame"}, ThrowingHookCase{"Late"},
                                           ThrowingHookCase{"Disable"}, ThrowingHookCase{"Destroy"}),
                         [](const auto& info) { return std::string(info.param.hook); });

TEST_F(WorldTest, TimeAdvancesScaledAndUnscaled) {
    W().time().timeScale = 0.5f;
    Frames(60);
    EXPECT_NEAR(W().time().unscaledTime, 1.0, 1e-5);
    EXPECT_NEAR(W().time().time, 0.5, 1e-5);
    EXPECT_FLOAT_EQ(W().time().deltaTime, kFrame * 0.5f);
    EXPECT_FLOAT_EQ(W().time().unscaledDeltaTime, kFrame);
    EXPECT_EQ(W().FrameCount(), 60u);
}

}  // namespace
}  // namespace eng::test
