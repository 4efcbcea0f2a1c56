// The event bus: the zero-argument form every event uses, and the one- and two-argument forms.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Log.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/Types.h"

namespace {

// These tests drive the static Messenger through small receivers that append text to one shared
// vector, so a single comparison shows which listeners ran and in what order. Messenger's state
// outlives a test, so the fixture calls ClearAll on both sides of it. Editor and Churner change
// the listener list from inside a running Invoke, and the expected logs show that a walk keeps the
// list it started with while later walks see the change. Tests of the argument forms use literal
// event names and take their own listeners off at the end.
constexpr std::string_view kEvent = Types::s_sHUD_ScoreUpdated;
constexpr std::string_view kOther = Types::s_sHUD_LivesUpdated;

struct Listener {
    // Not owned: points at the fixture's vector, so copies of a Listener still write to the same
    // log.
    std::vector<std::string>* log;
    std::string name;
    void On() { log->push_back(name); }
    void Throw() {
        // Logged before the throw, so a listener that ran and failed ("bad!") can be told from one
        // that was not called.
        log->push_back(name + "!");
        throw std::runtime_error("listener failed");
    }
    void OnInt(int v) { log->push_back(name + std::to_string(v)); }
    void OnPair(int a, std::string b) { log->push_back(name + std::to_string(a) + b); }
};

// Removes a listener (possibly itself) or adds one while the event is being invoked.
struct Editor {
    std::vector<std::string>* log;
    // May stay null for RemoveSelf and ClearEverything, which don't use it; the other two
    // operations need it set.
    Listener* target = nullptr;
    void RemoveTarget() {
        log->push_back("editor");
        // Builds a new listener from receiver and operation; removal works by equality with the
        // stored one, so no handle has to be kept.
        Messenger::RemoveListener(kEvent, target, &Listener::On);
    }
    void RemoveSelf() {
        log->push_back("self");
        Messenger::RemoveListener(kEvent, this, &Editor::RemoveSelf);
    }
    // Every call adds one more entry, because equal listeners are kept as duplicates.
    void AddTarget() {
        log->push_back("adder");
        Messenger::AddListener(kEvent, target, &Listener::On);
    }
    void ClearEverything() {
        log->push_back("clearer");
        Messenger::ClearAll();
    }
};

// Deriving from eng::Component lets the bus notice that the receiver has been destroyed. Listener
// has no such base, so it must stay alive for as long as its event can be invoked.
struct ListenerComponent : eng::Component {
    std::vector<std::string>* log = nullptr;
    void On() { log->push_back("component"); }
};

class MessengerTest : public ::testing::Test {
protected:
    void SetUp() override { Messenger::ClearAll(); }
    // A test's local receivers are already destroyed here, so entries it left behind point at dead
    // objects until this call. Nothing may invoke an event in between.
    void TearDown() override { Messenger::ClearAll(); }
    // Store the result in a local before registering it: AddListener is given its address, and a
    // temporary would be gone by the time of the Invoke.
    Listener Make(const std::string& name) { return Listener{&heard, name}; }
    std::vector<std::string> heard;
};

TEST_F(MessengerTest, InvokeCallsListenersInOrderAndReportsWhetherAnyoneListened) {
    Listener a = Make("a"), b = Make("b");
    EXPECT_FALSE(Messenger::Invoke(kEvent));
    Messenger::AddListener(kEvent, &a, &Listener::On);
    Messenger::AddListener(kEvent, &b, &Listener::On);
    EXPECT_TRUE(Messenger::Invoke(kEvent));
    // The result is per event: two listeners on kEvent don't make kOther count as heard.
    EXPECT_FALSE(Messenger::Invoke(kOther));
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
}

TEST_F(MessengerTest, NamesMatchExactlyAndCaseSensitively) {
    Listener a = Make("a");
    Messenger::AddListener(Types::s_sGF_BeginExitGame, &a, &Listener::On);
    // The constant's text is "_BEING_EXIT_GAME", so the spelling its identifier suggests finds no
    // listener.
    EXPECT_FALSE(Messenger::Invoke("_BEGIN_EXIT_GAME"));
    EXPECT_FALSE(Messenger::Invoke("_being_exit_game"));
    EXPECT_TRUE(Messenger::Invoke("_BEING_EXIT_GAME"));
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(MessengerTest, SameListenerTwiceIsCalledTwiceAndRemovedOneAtATime) {
    Listener a = Make("a");
    Messenger::AddListener(kEvent, &a, &Listener::On);
    Messenger::AddListener(kEvent, &a, &Listener::On);
    Messenger::Invoke(kEvent);
    EXPECT_EQ(heard.size(), 2u);

    Messenger::RemoveListener(kEvent, Callback(&a, &Listener::On));  // a fresh, equal listener
    Messenger::Invoke(kEvent);
    // Two calls from the first Invoke plus one from the second: the removal took one of the two
    // equal entries, not both.
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_TRUE(Messenger::DoesMessengerContainEventType(kEvent));

    Messenger::RemoveListener(kEvent, &a, &Listener::On);
    // Removing the last listener also removes the event's name from the table.
    EXPECT_FALSE(Messenger::DoesMessengerContainEventType(kEvent));
    EXPECT_FALSE(Messenger::Invoke(kEvent));
}

TEST_F(MessengerTest, RemovingUnknownListenersOrNamesDoesNothing) {
    Listener a = Make("a"), b = Make("b");
    eng::LogCapture log;
    Messenger::AddListener(kEvent, &a, &Listener::On);
    Messenger::RemoveListener(kEvent, &b, &Listener::On);
    // Both parts must match. Going by receiver alone would remove the good entry here, and the
    // Invoke below would log nothing.
    Messenger::RemoveListener(kEvent, &a, &Listener::Throw);  // same receiver, other operation
    Messenger::RemoveListener(kOther, &a, &Listener::On);
    Messenger::Invoke(kEvent);
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MessengerTest, ListenerRemovedDuringInvokeIsStillCalledThatTimeButNotNext) {
    Listener target = Make("target");
    Editor editor{&heard, &target};
    Messenger::AddListener(kEvent, &editor, &Editor::RemoveTarget);
    // The same receiver is registered twice with different operations, so RemoveSelf takes away
    // its own entry and leaves RemoveTarget in place.
    Messenger::AddListener(kEvent, &editor, &Editor::RemoveSelf);
    Messenger::AddListener(kEvent, &target, &Listener::On);

    Messenger::Invoke(kEvent);
    EXPECT_EQ(heard, (std::vector<std::string>{"editor", "self", "target"}));
    heard.clear();
    Messenger::Invoke(kEvent);
    // RemoveTarget is the one entry left. It runs again, and removing the already absent target
    // does nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"editor"}));
}

TEST_F(MessengerTest, ListenerAddedDuringInvokeWaitsForTheNextInvoke) {
    Listener target = Make("target");
    Editor editor{&heard, &target};
    Messenger::AddListener(kEvent, &editor, &Editor::AddTarget);
    Messenger::Invoke(kEvent);
    EXPECT_EQ(heard, (std::vector<std::string>{"adder"}));
    heard.clear();
    Messenger::Invoke(kEvent);
    // The second Invoke adds target once more, but that entry waits as well, so "target" appears
    // once here and would appear twice in a third Invoke.
    EXPECT_EQ(heard, (std::vector<std::string>{"adder", "target"}));
}

// Changes made during nested walks: each walk keeps the list it found, however the lists of
// the event are reused between changes.
struct Churner {
    std::vector<std::string>* log;
    Listener* tail = nullptr;
    Listener* late = nullptr;
    int calls = 0;
    void On() {
        log->push_back("churn");
        // The count goes up before the nested Invoke, so the inner call sees 2 and takes the other
        // branch; otherwise it would recurse without end. From the third call on, On just logs.
        if (++calls == 1) {
            Messenger::AddListener(kEvent, late, &Listener::On);
            Messenger::Invoke(kEvent);  // walks the list with the late one
        } else if (calls == 2) {
            Messenger::RemoveListener(kEvent, tail, &Listener::On);  // both walks under way
        }
    }
};

TEST_F(MessengerTest, ChangesDuringNestedInvokesLeaveEachWalkItsOwnList) {
    Listener tail = Make("tail");
    Listener late = Make("late");
    Churner churner{&heard, &tail, &late};
    Messenger::AddListener(kEvent, &churner, &Churner::On);
    Messenger::AddListener(kEvent, &tail, &Listener::On);

    Messenger::Invoke(kEvent);
    // The outer walk holds {churn, tail} and the nested one {churn, tail, late}. The inner churn
    // removes tail, yet the nested walk still logs "tail", "late", and then the outer walk resumes
    // with its own "tail".
    EXPECT_EQ(heard, (std::vector<std::string>{"churn", "churn", "tail", "late", "tail"}));
    // Repeated so that a list wrongly reused after the nested changes would show up in a later
    // round.
    for (int round = 0; round < 3; ++round) {
        heard.clear();
        Messenger::Invoke(kEvent);
        EXPECT_EQ(heard, (std::vector<std::string>{"churn", "late"})) << "round " << round;
    }
    // Emptied and filled again, the event is heard as before.
    Messenger::RemoveListener(kEvent, &churner, &Churner::On);
    Messenger::RemoveListener(kEvent, &late, &Listener::On);
    // tail went during the nested walk, so removing churner and late leaves the event with no
    // listener.
    EXPECT_FALSE(Messenger::DoesMessengerContainEventType(kEvent));
    Messenger::AddListener(kEvent, &tail, &Listener::On);
    heard.clear();
    EXPECT_TRUE(Messenger::Invoke(kEvent));
    EXPECT_EQ(heard, (std::vector<std::string>{"tail"}));
}

TEST_F(MessengerTest, ClearAllDuringInvokeFinishesThatInvokeAndEmptiesTheTable) {
    Listener after = Make("after");
    Editor editor{&heard};
    Messenger::AddListener(kEvent, &editor, &Editor::ClearEverything);
    Messenger::AddListener(kEvent, &after, &Listener::On);
    Messenger::AddListener(kOther, &after, &Listener::On);
    // True although the table is already empty when Invoke returns: the result reflects the
    // listeners it found at the start.
    EXPECT_TRUE(Messenger::Invoke(kEvent));
    EXPECT_EQ(heard, (std::vector<std::string>{"clearer", "after"}));
    EXPECT_FALSE(Messenger::DoesMessengerContainEventType(kEvent));
    EXPECT_FALSE(Messenger::DoesMessengerContainEventType(kOther));
}

TEST_F(MessengerTest, FailingListenerIsCaughtAndLoggedAndStopsTheRestOfThatInvoke) {
    Listener bad = Make("bad"), after = Make("after");
    eng::LogCapture log;
    Messenger::AddListener(kEvent, &bad, &Listener::Throw);
    Messenger::AddListener(kEvent, &after, &Listener::On);
    // Starts false, so the true expected below must come from Invoke returning normally.
    bool result = false;
    EXPECT_NO_THROW(result = Messenger::Invoke(kEvent));
    // A listener that fails still counts as having listened.
    EXPECT_TRUE(result);
    EXPECT_EQ(heard, (std::vector<std::string>{"bad!"}));
    EXPECT_EQ(log.Count("threw: listener failed"), 1);

    // The bus stays usable.
    Messenger::RemoveListener(kEvent, &bad, &Listener::Throw);
    Messenger::Invoke(kEvent);
    // bad had to be removed first; left in front, it would stop this walk before reaching after,
    // too.
    EXPECT_EQ(heard.back(), "after");
}

TEST_F(MessengerTest, ListenerWhoseReceiverIsGoneIsSkippedAndTheRestStillRun) {
    Listener after = Make("after");
    auto component = std::make_unique<ListenerComponent>();
    component->log = &heard;
    Messenger::AddListener(kEvent, component.get(), &ListenerComponent::On);
    Messenger::AddListener(kEvent, &after, &Listener::On);
    Messenger::Invoke(kEvent);
    // Destroyed without RemoveListener, so its entry is still in the list when the next Invoke
    // walks it.
    component.reset();
    Messenger::Invoke(kEvent);
    EXPECT_EQ(heard, (std::vector<std::string>{"component", "after", "after"}));
}

TEST(MessengerEvents, TableListsEveryEventOnceWithItsExactText) {
    std::set<std::string_view> names(std::begin(Messenger::s_aEventNames), std::end(Messenger::s_aEventNames));
    // The set drops duplicates, so equal sizes mean that no name is listed twice.
    EXPECT_EQ(names.size(), std::size(Messenger::s_aEventNames));
    // Adding or removing an event means changing this count as well.
    EXPECT_EQ(names.size(), 25u);
    for (std::string_view exact :
         {"QUELLAN_SELECTED", "_BEING_EXIT_GAME", "_ENERGY_UPDATED", "OPACITY_CHANGED", "_SCREEN_TRANSITION_FULL"})
        EXPECT_TRUE(names.count(exact)) << exact;
    EXPECT_FALSE(names.count("BLOOM_SETTING_CHANGED")) << "a preferences key, not an event";
}

TEST_F(MessengerTest, ListAllLogsEachName) {
    Listener a = Make("a");
    Messenger::AddListener(kEvent, &a, &Listener::On);
    Messenger::AddListener(kEvent, &a, &Listener::On);
    Messenger::AddListener(kOther, &a, &Listener::On);
    eng::LogCapture log;
    Messenger::ListAll();
    // Three listeners under two names give two lines: a name is logged once however many listeners
    // it has.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("Key: _SCORE_UPDATED"));
    EXPECT_TRUE(log.Contains("Key: _LIVES_UPDATED"));
}

TEST_F(MessengerTest, OneArgumentFormHasItsOwnTableAndReportsAsDescribed) {
    Listener a = Make("a"), b = Make("b");
    eng::LogCapture log;
    Messenger::AddListener("HIT", Delegate<int>(&a, &Listener::OnInt));
    // The first listener creates the entry silently; the message comes when a second one joins an
    // existing name.
    EXPECT_FALSE(log.Contains("Event Table already contains"));
    Messenger::AddListener("HIT", Delegate<int>(&b, &Listener::OnInt));
    EXPECT_TRUE(log.Contains("Event Table already contains: HIT"));

    Messenger::Invoke<int>("HIT", 7);
    EXPECT_EQ(heard, (std::vector<std::string>{"a7", "b7"}));
    EXPECT_FALSE(Messenger::DoesMessengerContainEventType("HIT")) << "separate from the zero-argument table";

    Messenger::Invoke<int>("MISS", 1);
    EXPECT_TRUE(log.Contains("Invoke failed to find eventType: MISS"));

    Messenger::RemoveListener("HIT", Delegate<int>(&a, &Listener::OnInt));
    Messenger::RemoveListener("HIT", Delegate<int>(&b, &Listener::OnInt));
    // Drops the earlier messages, so the check below can be met only by the Invoke that follows.
    log.Clear();
    Messenger::Invoke<int>("HIT", 1);
    EXPECT_TRUE(log.Contains("Invoke failed to find eventType: HIT"));
}

TEST_F(MessengerTest, TwoArgumentFormPassesBothValuesSilently) {
    Listener a = Make("a");
    eng::LogCapture log;
    Messenger::AddListener("PAIR", Delegate<int, std::string>(&a, &Listener::OnPair));
    Messenger::AddListener("PAIR", Delegate<int, std::string>(&a, &Listener::OnPair));
    Messenger::Invoke<int, std::string>("PAIR", 3, "x");
    Messenger::Invoke<int, std::string>("NONE", 3, "x");
    EXPECT_EQ(heard, (std::vector<std::string>{"a3x", "a3x"}));
    // Covers a second listener on the same name and an Invoke of an unknown one, both of which the
    // one-argument form logs.
    EXPECT_TRUE(log.Lines().empty());
    // Two removals for two equal entries, since each takes away one.
    Messenger::RemoveListener("PAIR", Delegate<int, std::string>(&a, &Listener::OnPair));
    Messenger::RemoveListener("PAIR", Delegate<int, std::string>(&a, &Listener::OnPair));
}

}  // namespace
