// A listener or timer callback that throws: the log line names the cause and the handler, and
// a development build stops the run (the decision is tested; the run only records it).
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/HandlerFault.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"

namespace {

using eng::HandlerFaultOutcome;
namespace HandlerFault = eng::HandlerFault;

// A receiver that is no component, so a log line has no object to name. ThrowOther throws an int,
// which has no what() text, and that leads to the "unknown error" wording.
struct Thrower {
    void Throw() { throw std::runtime_error("out of ammo"); }
    void ThrowOther() { throw 42; }
};

struct ThrowerComponent : eng::Component {
    void Throw() { throw std::runtime_error("turret jammed"); }
};

constexpr std::string_view kEvent = "_HANDLER_FAULT_TEST";

// R and T are deduced separately, so a receiver may be used with an operation its base class
// declares. Clearing at the end matters because each case runs up to twice: a listener left from
// the first pass would throw again in the second and make two error lines instead of one.
template <class R, class T>
void HearOnce(R* receiver, void (T::*operation)()) {
    Messenger::AddListener(kEvent, receiver, operation);
    Messenger::Invoke(kEvent);
    Messenger::ClearAll();
}

struct FaultCase {
    const char* label;
    // Registers the faulty handler and makes it run.
    std::function<void(Thrower&, ThrowerComponent&)> run;
    // Fragments leave out the parts that vary, such as the due time between "timer due at " and "
    // ms".
    std::vector<std::string> expected;  // fragments of the one error line
};

// googletest builds a new fixture for each case, so each case gets its own world, with no quit
// request from an earlier one. The component pointer is used only while that world lives.
class HandlerFaultTest : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override {
        Messenger::ClearAll();
        TimerManager::ClearAll();
        TimerManager::SetDefaults(1.0f, 1.0f);
        component = world.CreateObject("Turret")->AddComponent<ThrowerComponent>();
    }
    void TearDown() override {
        Messenger::ClearAll();
        TimerManager::ClearAll();
        // The switch is process-wide, and a failed ASSERT in the first pass would otherwise leave
        // stopping off for later tests.
        HandlerFault::SetStopInDevelopment(true);
    }
    eng::World world;
    Thrower thrower;
    ThrowerComponent* component = nullptr;
};

// Runs the same fault with stopping off and then on. In a development build the first pass plays
// on and the second stops; in other builds both play on.
TEST_P(HandlerFaultTest, LogsCauseAndHandlerAndStopsOnlyWhenTheBuildSaysSo) {
    const FaultCase& c = GetParam();
    // Off comes first because both passes share one world: a quit request from a stopping pass
    // would still be there when the other pass expects none.
    for (bool bStopOn : {false, true}) {
        HandlerFault::SetStopInDevelopment(bStopOn);
        // A new capture for each pass, so the count of one covers this pass alone.
        eng::LogCapture log;
        EXPECT_NO_THROW(c.run(thrower, *component));
        // Has to be an ASSERT, since front() on an empty list is undefined.
        ASSERT_EQ(log.Lines().size(), 1u) << c.label;
        const auto& [level, line] = log.Lines().front();
        EXPECT_EQ(level, eng::LogLevel::Error) << c.label;
        for (const std::string& fragment : c.expected)
            EXPECT_NE(line.find(fragment), std::string::npos) << c.label << ": \"" << fragment << "\" in " << line;

        const bool bStops = HandlerFault::Decide() == HandlerFaultOutcome::Stop;
        EXPECT_EQ(world.QuitRequested(), bStops) << c.label << (bStopOn ? " (stop on)" : " (stop off)");
        // On a stop the fatal reason is the whole log line, word for word; otherwise it stays
        // empty.
        EXPECT_EQ(world.FatalReason(), bStops ? line : "") << c.label;
        if (bStops) break;  // the run has ended; nothing more to see in it
    }
}

// The label becomes part of the test's name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Handlers, HandlerFaultTest,
    ::testing::Values(FaultCase{"EventListener",
                                [](Thrower& t, ThrowerComponent&) { HearOnce(&t, &Thrower::Throw); },
                                {"listener of event \"_HANDLER_FAULT_TEST\"", "threw: out of ammo"}},
                      FaultCase{"EventListenerOnAComponent",
                                [](Thrower&, ThrowerComponent& c) { HearOnce(&c, &ThrowerComponent::Throw); },
                                {"on 'Turret'", "event \"_HANDLER_FAULT_TEST\"", "threw: turret jammed"}},
                      FaultCase{"EventListenerThrowingNoException",
                                [](Thrower& t, ThrowerComponent&) { HearOnce(&t, &Thrower::ThrowOther); },
                                {"event \"_HANDLER_FAULT_TEST\"", "threw an unknown error"}},
                      FaultCase{"OneArgumentEventListener",
                                [](Thrower&, ThrowerComponent&) {
                                    // Kept in a variable so that the same delegate can be handed
                                    // to RemoveListener afterwards.
                                    const auto listener = Delegate<int>::FromFunction(
                                        [](int) { throw std::out_of_range("no such wave"); });
                                    Messenger::AddListener(kEvent, listener);
                                    Messenger::Invoke<int>(kEvent, 3);
                                    Messenger::RemoveListener(kEvent, listener);  // ClearAll clears the plain form only
                                },
                                {"event \"_HANDLER_FAULT_TEST\"", "threw: no such wave"}},
                      FaultCase{"Timer",
                                [](Thrower& t, ThrowerComponent&) {
                                    // One step of 0.5 carries the timer past its delay of 0.1, so
                                    // it fires within this call.
                                    TimerManager::AddTimer(0.1f, &t, &Thrower::Throw);
                                    TimerManager::Update(0.5f);
                                },
                                {"timer due at ", " ms", "threw: out of ammo"}},
                      FaultCase{"TimerOfAComponent",
                                [](Thrower&, ThrowerComponent& c) {
                                    TimerManager::AddTimer(0.1f, &c, &ThrowerComponent::Throw);
                                    TimerManager::Update(0.5f);
                                },
                                {"timer due at ", "for Component on 'Turret'", "threw: turret jammed"}},
                      FaultCase{"EmptyTimer",
                                [](Thrower&, ThrowerComponent&) {
                                    // An empty callback is accepted when the timer is added; the
                                    // fault appears only when the timer comes due and the call
                                    // raises bad_function_call.
                                    TimerManager::AddTimer(0.1f, Callback());
                                    TimerManager::Update(0.5f);
                                },
                                {"timer due at ", "threw: bad_function_call"}}),
    [](const auto& info) { return std::string(info.param.label); });

// The two-argument Decide takes both conditions as parameters, so all four combinations can be
// checked in whichever build runs the test.
TEST(HandlerFaultDecision, OnlyADevelopmentBuildWithStoppingOnStops) {
    struct Case {
        bool bDevelopment, bStopOn;
        HandlerFaultOutcome outcome;
    } cases[] = {{true, true, HandlerFaultOutcome::Stop},
                 {true, false, HandlerFaultOutcome::PlayOn},
                 {false, true, HandlerFaultOutcome::PlayOn},
                 {false, false, HandlerFaultOutcome::PlayOn}};
    for (const Case& c : cases)
        EXPECT_EQ(HandlerFault::Decide(c.bDevelopment, c.bStopOn), c.outcome) << c.bDevelopment << c.bStopOn;
#ifdef QUELLAN_DEVELOPMENT
    // Without arguments Decide also reads the stop switch, so this relies on the switch being on,
    // which is why the fixture above turns it back on.
    EXPECT_EQ(HandlerFault::Decide(), HandlerFaultOutcome::Stop) << "this is a development build";
#else
    EXPECT_EQ(HandlerFault::Decide(), HandlerFaultOutcome::PlayOn);
#endif
}

}  // namespace
