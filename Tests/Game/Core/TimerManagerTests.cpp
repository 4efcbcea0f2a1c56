// The game's clocks and one-shot timers. The clocks run on for the whole process (they are
// never reset), so every test measures from the clock as it finds it.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Global/Core/TimerManager.h"

namespace {

// Receivers that write what ran into one shared list.
struct Recorder {
    // Not owned: points at the fixture's vector, which receivers in the same test share so that
    // their order can be compared.
    std::vector<std::string>* log;
    std::string name;
    void Fire() { log->push_back(name); }
    void Throw() {
        // Logged before the throw, so "bad!" proves that the callback was entered.
        log->push_back(name + "!");
        throw std::runtime_error("broken callback");
    }
};

// A receiver that is no component but can still be tracked: the LifeToken base lets the timer see
// that it has been destroyed.
struct TrackedRecorder : LifeToken {
    std::vector<std::string>* log;
    void Fire() { log->push_back("tracked"); }
};

struct RecorderComponent : eng::Component {
    // Null until the test sets it, and Fire uses it unchecked, so set it before the first Update
    // that can reach the timer.
    std::vector<std::string>* log = nullptr;
    void Fire() { log->push_back("component"); }
};

class TimerManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TimerManager::ClearAll();
        // Time scales are static and carry over between tests: the half-speed test, for one, ends
        // with the game scale at 0.5, which would delay timers in the next.
        TimerManager::SetDefaults(1.0f, 1.0f);
    }
    void TearDown() override {
        // Unfired timers may still refer to the test's locals, which are gone by now, so they must
        // be dropped before another Update.
        TimerManager::ClearAll();
        TimerManager::SetDefaults(1.0f, 1.0f);
    }
    Recorder Make(const std::string& name) { return Recorder{&fired, name}; }
    std::vector<std::string> fired;
};

TEST_F(TimerManagerTest, FiresEarliestDueFirstAndOnlyOnce) {
    Recorder a = Make("a"), b = Make("b"), c = Make("c");
    TimerManager::AddTimer(0.3f, &a, &Recorder::Fire);
    TimerManager::AddTimer(0.1f, &b, &Recorder::Fire);
    TimerManager::AddTimer(0.2f, &c, &Recorder::Fire);

    TimerManager::Update(0.15f);
    EXPECT_EQ(fired, (std::vector<std::string>{"b"}));
    // The clock is now 0.65 s past the start, so both remaining timers fall due in one pass. They
    // run by due time, 0.2 before 0.3, although a was added first.
    TimerManager::Update(0.5f);
    EXPECT_EQ(fired, (std::vector<std::string>{"b", "c", "a"}));
    TimerManager::Update(1.0f);
    EXPECT_EQ(fired.size(), 3u);  // one-shot
}

TEST_F(TimerManagerTest, HandleIsDueTimeInWholeMilliseconds) {
    const float now = TimerManager::fGameTime();
    const uint64_t handle = TimerManager::AddTimer(0.25f, Callback());
    // The product is truncated, not rounded: at a clock of 2.0 the handle would be 2250. The
    // expression keeps to float arithmetic because a wider type could truncate to a different
    // integer.
    EXPECT_EQ(handle, static_cast<uint64_t>((now + 0.25f) * 1000.0f));
}

TEST_F(TimerManagerTest, EqualDueTimesShareAHandleFireInOrderAddedAndCancelSeparately) {
    Recorder a = Make("a"), b = Make("b"), c = Make("c");
    const uint64_t ha = TimerManager::AddTimer(0.5f, &a, &Recorder::Fire);
    const uint64_t hb = TimerManager::AddTimer(0.5f, &b, &Recorder::Fire);
    const uint64_t hc = TimerManager::AddTimer(0.5f, &c, &Recorder::Fire);
    TimerManager::AddTimer(0.5f, &a, &Recorder::Fire);  // the same callback twice is kept twice
    // An assertion that ends the test, since the cancellations below make sense only if the
    // handles are equal.
    ASSERT_EQ(ha, hb);
    ASSERT_EQ(hb, hc);

    // A fresh callback for the same receiver and operation cancels the last one added.
    TimerManager::ClearTimerHandler(hb, Callback(&b, &Recorder::Fire));
    TimerManager::ClearTimerHandler(ha, Callback(&a, &Recorder::Fire));
    TimerManager::Update(1.0f);
    // The handle held a, b, c, a. Cancelling b leaves a, c, a, and cancelling a takes the last
    // one; had the first gone instead, the order would be c, a.
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "c"}));
}

TEST_F(TimerManagerTest, ZeroDelayFiresOnTheNextUpdateNeverInsideAdd) {
    Recorder a = Make("a");
    const uint64_t handle = TimerManager::AddTimer(0.0f, &a, &Recorder::Fire);
    EXPECT_EQ(handle, static_cast<uint64_t>(TimerManager::fGameTime() * 1000.0f));
    EXPECT_TRUE(fired.empty());
    // The clock doesn't move here, so this also shows that a timer due exactly now counts as due.
    TimerManager::Update(0.0f);
    EXPECT_EQ(fired, (std::vector<std::string>{"a"}));
}

TEST_F(TimerManagerTest, CancellingWhatAlreadyFiredOrWasNeverAddedChangesNothing) {
    Recorder a = Make("a"), b = Make("b");
    eng::LogCapture log;
    const uint64_t ha = TimerManager::AddTimer(0.1f, &a, &Recorder::Fire);
    TimerManager::Update(0.2f);
    const uint64_t hb = TimerManager::AddTimer(0.1f, &b, &Recorder::Fire);
    TimerManager::ClearTimerHandler(ha, Callback(&a, &Recorder::Fire));  // already fired
    // hb exists but holds only b's callback, so a mismatch must leave that entry alone; b still
    // fires below.
    TimerManager::ClearTimerHandler(hb, Callback(&a, &Recorder::Fire));  // never added there
    TimerManager::ClearTimerHandler(hb + 12345, Callback(&b, &Recorder::Fire));
    TimerManager::Update(0.2f);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(log.Lines().empty());
}

// A callback that cancels a timer not yet reached, in its own handle and in a later one.
struct Canceller {
    std::vector<std::string>* log;
    // Used by Fire alone, so a Canceller that just clears the table can leave it null.
    Recorder* victim;
    // Filled in from AddTimer's result after registration, which works because AddTimer never runs
    // a callback itself.
    uint64_t victimHandle = 0;
    void Fire() {
        log->push_back("canceller");
        TimerManager::ClearTimerHandler(victimHandle, Callback(victim, &Recorder::Fire));
    }
    void ClearEverything() {
        log->push_back("clearer");
        TimerManager::ClearAll();
    }
};

TEST_F(TimerManagerTest, CallbackMayCancelTimersItHasNotReachedYet) {
    Recorder sameHandle = Make("same"), later = Make("later");
    Canceller first{&fired, &sameHandle};
    Canceller second{&fired, &later};
    first.victimHandle = TimerManager::AddTimer(0.1f, &first, &Canceller::Fire);
    TimerManager::AddTimer(0.1f, &sameHandle, &Recorder::Fire);
    TimerManager::AddTimer(0.1f, &second, &Canceller::Fire);
    second.victimHandle = TimerManager::AddTimer(0.3f, &later, &Recorder::Fire);

    // One pass makes both handles due. The first canceller removes a timer behind it in the same
    // handle, the second one in a handle not yet started, so the pass must look at the live table
    // as it goes.
    TimerManager::Update(0.5f);
    EXPECT_EQ(fired, (std::vector<std::string>{"canceller", "canceller"}));
}

TEST_F(TimerManagerTest, CallbackMayClearTheWholeTable) {
    Recorder a = Make("a"), b = Make("b");
    Canceller clearer{&fired, nullptr};
    TimerManager::AddTimer(0.1f, &clearer, &Canceller::ClearEverything);
    TimerManager::AddTimer(0.1f, &a, &Recorder::Fire);
    TimerManager::AddTimer(0.2f, &b, &Recorder::Fire);
    TimerManager::Update(0.5f);
    // A second pass shows that the cleared timers are gone and not merely put off.
    TimerManager::Update(0.5f);
    EXPECT_EQ(fired, (std::vector<std::string>{"clearer"}));
}

// Re-arms itself: the repeating pattern every component uses.
struct Repeater {
    std::vector<std::string>* log;
    int remaining = 3;
    void Tick() {
        log->push_back("tick");
        // Counts down before re-arming, so a start value of 3 gives three ticks in all: the third
        // reaches 0 and adds nothing.
        if (--remaining > 0) TimerManager::AddTimer(0.0f, this, &Repeater::Tick);
    }
};

TEST_F(TimerManagerTest, TimerAddedInsideACallbackWaitsForTheNextUpdate) {
    Repeater r{&fired};
    TimerManager::AddTimer(0.0f, &r, &Repeater::Tick);
    TimerManager::Update(0.1f);
    EXPECT_EQ(fired.size(), 1u);  // its zero-delay successor is due now, but not in this pass
    TimerManager::Update(0.1f);
    EXPECT_EQ(fired.size(), 2u);
    TimerManager::Update(0.1f);
    TimerManager::Update(0.1f);
    // The fourth Update finds no timer, so the count stays at 3.
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(TimerManagerTest, PauseStopsTheGameClockButNotTheUIClock) {
    Recorder a = Make("a");
    TimerManager::PauseGame();
    EXPECT_TRUE(TimerManager::IsPaused());
    // Adding while paused is allowed; the due time is 0.1 s after the frozen game clock.
    TimerManager::AddTimer(0.1f, &a, &Recorder::Fire);
    const float game = TimerManager::fGameTime();
    const float ui = TimerManager::fUIGameTime();
    for (int i = 0; i < 60; ++i) TimerManager::Update(0.5f);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(TimerManager::fGameTime(), game);
    EXPECT_EQ(TimerManager::fGameDeltaTime(), 0.0f);
    EXPECT_EQ(TimerManager::fUIDeltaTime(), 0.5f);
    // Sixty steps of 0.5 s make 30 s; the bound of 29 leaves room for float rounding on a clock
    // that may already be large.
    EXPECT_GT(TimerManager::fUIGameTime(), ui + 29.0f);

    TimerManager::UnPauseGame();
    EXPECT_FALSE(TimerManager::IsPaused());
    TimerManager::Update(0.05f);
    EXPECT_TRUE(fired.empty());
    // Game time since the pause is now 0.15 s, past the 0.1 s delay; the 30 s spent paused counted
    // for nothing.
    TimerManager::Update(0.1f);
    EXPECT_EQ(fired, (std::vector<std::string>{"a"}));
}

TEST_F(TimerManagerTest, HalfSpeedGameClockTakesTwiceAsLong) {
    Recorder a = Make("a");
    TimerManager::SetGameTimeScale(0.5f);
    TimerManager::AddTimer(1.0f, &a, &Recorder::Fire);
    for (int i = 0; i < 7; ++i) TimerManager::Update(0.25f);  // 1.75 s real = 0.875 s game
    EXPECT_TRUE(fired.empty());
    TimerManager::Update(0.25f);
    // Eight steps give exactly 1.0 s of game time, where rounding could fall on either side of the
    // due time; the ninth gives 1.125 s and settles it.
    TimerManager::Update(0.25f);  // 2.25 s real
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(TimerManager::fGameDeltaTime(), 0.125f);
}

TEST_F(TimerManagerTest, TimeScalesAreClampedToZeroToOne) {
    struct Case {
        float requested, stored;
    } cases[] = {{2.0f, 1.0f}, {-1.0f, 0.0f}, {0.5f, 0.5f}, {0.0005f, 0.0005f}, {1.0f, 1.0f}};
    for (const Case& c : cases) {
        TimerManager::SetGameTimeScale(c.requested);
        EXPECT_EQ(TimerManager::fGameDeltaScale(), c.stored) << c.requested;
        // Paused means a scale below 0.001, not exactly zero: 0.0005 is stored unchanged and still
        // counts as paused.
        EXPECT_EQ(TimerManager::IsPaused(), c.stored < 0.001f) << c.requested;
        TimerManager::SetUITimeScale(c.requested);
        // With a step of one second the UI delta equals the UI scale, which makes the stored value
        // readable.
        TimerManager::Update(1.0f);
        EXPECT_EQ(TimerManager::fUIDeltaTime(), c.stored) << c.requested;
    }
}

TEST_F(TimerManagerTest, FailingCallbackIsLoggedAndSkipsOnlyTheRestOfItsHandle) {
    Recorder bad = Make("bad"), sameHandle = Make("same"), later = Make("later");
    eng::LogCapture log;
    TimerManager::AddTimer(0.1f, &bad, &Recorder::Throw);
    TimerManager::AddTimer(0.1f, &sameHandle, &Recorder::Fire);
    TimerManager::AddTimer(0.2f, &later, &Recorder::Fire);
    TimerManager::AddTimer(0.1f, Callback());  // an empty callback fails the same way

    EXPECT_NO_THROW(TimerManager::Update(0.5f));
    // "same" shares bad's handle and is dropped with it, while "later" has a handle of its own and
    // runs in the same pass.
    EXPECT_EQ(fired, (std::vector<std::string>{"bad!", "later"}));
    EXPECT_EQ(log.Count("threw: broken callback"), 1);

    // Empties the capture so that what follows is ListAll's output alone.
    log.Clear();
    TimerManager::ListAll();
    EXPECT_TRUE(log.Lines().empty()) << "the failed handle's entry is removed";
}

TEST_F(TimerManagerTest, ReceiverThatIsGoneIsSkippedAndTheRestStillFire) {
    Recorder after = Make("after");
    auto component = std::make_unique<RecorderComponent>();
    component->log = &fired;
    auto tracked = std::make_unique<TrackedRecorder>();
    tracked->log = &fired;
    TimerManager::AddTimer(0.1f, component.get(), &RecorderComponent::Fire);
    TimerManager::AddTimer(0.1f, tracked.get(), &TrackedRecorder::Fire);
    TimerManager::AddTimer(0.1f, &after, &Recorder::Fire);
    // Destroyed with their timers pending and uncancelled. All three timers share one handle, so a
    // dead receiver must be skipped rather than treated as a failure, which would cost "after" as
    // well.
    component.reset();
    tracked.reset();

    TimerManager::Update(0.5f);
    EXPECT_EQ(fired, (std::vector<std::string>{"after"}));
}

// The counterpart of the test above: a component that is still alive does get its call, so the
// skip there comes from destruction and not from the receiver's type.
TEST_F(TimerManagerTest, LiveComponentReceiverIsCalled) {
    RecorderComponent component;
    component.log = &fired;
    TimerManager::AddTimer(0.1f, &component, &RecorderComponent::Fire);
    TimerManager::Update(0.5f);
    EXPECT_EQ(fired, (std::vector<std::string>{"component"}));
}

TEST_F(TimerManagerTest, ListAllLogsEachPendingHandleOnce) {
    Recorder a = Make("a");
    const uint64_t h1 = TimerManager::AddTimer(5.0f, &a, &Recorder::Fire);
    TimerManager::AddTimer(5.0f, &a, &Recorder::Fire);
    const uint64_t h2 = TimerManager::AddTimer(7.0f, &a, &Recorder::Fire);
    eng::LogCapture log;
    TimerManager::ListAll();
    // Stops the test on a wrong count, because the next lines index into the list. Three timers on
    // two handles give two lines, the earlier due first.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].second, "Key: " + std::to_string(h1));
    EXPECT_EQ(log.Lines()[1].second, "Key: " + std::to_string(h2));
}

TEST_F(TimerManagerTest, ClearAllDropsTimersButNotTheClocks) {
    Recorder a = Make("a");
    TimerManager::AddTimer(0.1f, &a, &Recorder::Fire);
    // Moves the clock halfway to the due time, so the timer is still pending when the table is
    // cleared.
    TimerManager::Update(0.05f);
    const float game = TimerManager::fGameTime();
    TimerManager::ClearAll();
    EXPECT_EQ(TimerManager::fGameTime(), game);
    TimerManager::Update(1.0f);
    EXPECT_TRUE(fired.empty());
}

TEST_F(TimerManagerTest, FollowsTheWorldsFrameTimeAndSetsItsFixedStep) {
    eng::World world;
    // Set to something other than 1/60 so that the change made by SetDefaults can be seen.
    world.time().fixedDeltaTime = 0.02f;
    world.time().deltaTime = 0.25f;
    TimerManager::SetDefaults(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(world.time().fixedDeltaTime, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(TimerManager::fFixedDeltaTime(), 1.0f / 60.0f);
    // Without an argument, Update takes the world's deltaTime as its step; at a game scale of 1
    // the 0.25 comes through unchanged.
    TimerManager::Update();
    EXPECT_EQ(TimerManager::fGameDeltaTime(), 0.25f);
}

}  // namespace
