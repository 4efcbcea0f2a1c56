/*
 * Covers scripted input from its text form to playback and recording. A script is a list of frame,
 * action name and value; a playing system applies the entries due in each BeginFrame, and a value
 * holds until a later entry changes it. Frames count from 1 at the first BeginFrame after
 * PlayScript or StartRecording, so a recording lines up with its replay only if both start before
 * their first frame.
 */
#include "InputTestKit.h"

namespace eng {
namespace {

using testkit::InputTest;

// The name runs up to the '=' and may hold spaces, as in "Move Left". A single number fills x and
// leaves y at 0. Comments, blank lines, extra spaces and a CRLF ending leave no trace in the
// events.
TEST(InputScriptText, RoundTripAndComments) {
    InputScript s;
    std::string error;
    ASSERT_TRUE(
        InputScript::Parse("# autoplay\n"
                           "120 Confirm = 1\n"
                           "\n"
                           "  150   Confirm = 0   # let go\r\n"
                           "300 Move Left = 0.5\n"
                           "310 Move = 0.25 -1\n",
                           s, error))
        << error;
    const std::vector<InputScriptEvent> expected = {
        {120, "Confirm", {1, 0}},
        {150, "Confirm", {0, 0}},
        {300, "Move Left", {0.5f, 0}},
        {310, "Move", {0.25f, -1}},
    };
    EXPECT_EQ(s.Events(), expected);
    InputScript back;
    ASSERT_TRUE(InputScript::Parse(s.Format(), back, error)) << error;
    EXPECT_EQ(back.Events(), expected);
}

TEST(InputScriptText, BadLinesAreRejectedWithTheirLineNumber) {
    const struct {
        const char* text;
        const char* line;
    } bad[] = {
        {"Confirm = 1", "line 1"},         {"1 Confirm = 1\nx2 Confirm = 0", "line 2"},
        {"1 Confirm 1", "line 1"},         {"1 = 1", "line 1"},
        {"1 Confirm = ", "line 1"},        {"1 Confirm = 1 2 3", "line 1"},
        {"1 Confirm = one", "line 1"},     {"-5 Confirm = 1", "line 1"},
        {"\n\n1 Confirm = inf", "line 3"},
    };
    for (auto& b : bad) {
        InputScript s;
        // Something is in the script beforehand, so Empty() below shows that a failed parse clears
        // its target.
        s.Add(1, "kept?", 1.0f);
        std::string error;
        EXPECT_FALSE(InputScript::Parse(b.text, s, error)) << b.text;
        EXPECT_NE(error.find(b.line), std::string::npos) << b.text << " -> " << error;
        EXPECT_TRUE(s.Empty());
    }
}

// Two action sets share one input system, and each has a Confirm on Return, so a test can see that
// a script reaches actions by name across sets. The sets must be declared before the references,
// whose initializers call into them.
class ScriptTest : public InputTest {
protected:
    ScriptTest() {
        confirmA.AddBinding(InputControl::Key(SDL_SCANCODE_RETURN));
        confirmB.AddBinding(InputControl::Key(SDL_SCANCODE_RETURN));
        move.AddBinding(InputBinding::Wasd());
    }
    InputActionSet a{"Player", &input};
    InputActionSet b{"Menu", &input};
    InputAction& confirmA = a.AddButton("Confirm");
    InputAction& confirmB = b.AddButton("Confirm");
    InputAction& move = a.AddTwoAxis("Move");
};

TEST_F(ScriptTest, ScriptDrivesEveryActionOfThatNameAndHidesTheDevices) {
    InputScript s;
    s.Add(3, "Confirm", 1.0f);
    s.Add(5, "Confirm", 0.0f);
    s.Add(4, "Move", Vec2{0, -1});  // out of order on purpose
    input.PlayScript(s);
    // The key is ignored but still tracked: after StopScript, Move reads (1, 0) with no new key
    // event.
    Key(SDL_SCANCODE_D, true);  // ignored while the script plays
    std::string states;
    for (int f = 1; f <= 6; ++f) {
        Frame();
        states += State(confirmA) + "|";
        EXPECT_EQ(State(confirmA), State(confirmB));
        EXPECT_EQ(move.ReadVector2(), f >= 4 ? Vec2(0, -1) : Vec2()) << "frame " << f;
    }
    // Confirm goes down at frame 3, is held through 4 without an entry of its own, and is released
    // at 5.
    EXPECT_EQ(states, "---|---|pw-|p--|--r|---|");
    input.StopScript();
    Frame();
    EXPECT_EQ(move.ReadVector2(), Vec2(1, 0));  // the devices are back
}

TEST_F(ScriptTest, ScriptWithDevicesLetsUnscriptedActionsRead) {
    InputScript s;
    s.Add(1, "Confirm", 1.0f);
    input.PlayScript(s, /*devicesToo=*/true);
    Key(SDL_SCANCODE_D, true);
    Frame();
    EXPECT_TRUE(confirmA.WasPressedThisFrame());
    EXPECT_EQ(move.ReadVector2(), Vec2(1, 0));
}

TEST_F(ScriptTest, InjectedValueOverridesDevicesForOneFrame) {
    Key(SDL_SCANCODE_D, true);
    Frame();
    // An injected value must be set before the BeginFrame that is to use it, and it lasts for that
    // one frame.
    input.SetScriptedVector("Move", {-1, 0});
    input.SetScriptedValue("Confirm", 1.0f);
    Frame();
    EXPECT_EQ(move.ReadVector2(), Vec2(-1, 0));
    EXPECT_EQ(State(confirmA), "pw-");
    EXPECT_EQ(State(confirmB), "pw-");
    input.SetScriptedValue("Confirm", 1.0f);  // held: called again every frame
    Frame();
    EXPECT_EQ(State(confirmA), "p--");
    EXPECT_EQ(move.ReadVector2(), Vec2(1, 0));  // not renewed: the keyboard again
    Frame();
    EXPECT_EQ(State(confirmA), "--r");
    input.SetScriptedValue("Not an action yet", 1.0f);  // harmless
    Frame();
}

TEST_F(ScriptTest, RecordingReplaysTheSameFrames) {
    struct Event {
        int frame;
        SDL_Scancode key;
        bool down;
    };
    const Event events[] = {
        {2, SDL_SCANCODE_RETURN, true}, {2, SDL_SCANCODE_W, true},       {4, SDL_SCANCODE_RETURN, false},
        {5, SDL_SCANCODE_D, true},      {7, SDL_SCANCODE_W, false},      {8, SDL_SCANCODE_D, false},
        {9, SDL_SCANCODE_RETURN, true}, {9, SDL_SCANCODE_RETURN, false},  // a tap inside one frame
    };
    // The player picks up a pad at frame 6 and a key at frame 10: the device in use replays too.
    auto run = [&](InputSystem& system, InputAction& confirm, InputAction& mv, bool live) {
        std::vector<std::string> frames;
        for (int f = 1; f <= 11; ++f) {
            if (live) {
                for (auto& e : events)
                    if (e.frame == f) system.HandleEvent(testkit::KeyEvent(e.key, e.down));
                // Neither this button nor F1 below is bound to an action here; they change just
                // the device in use.
                if (f == 6) system.HandleEvent(testkit::PadButtonEvent(1, SDL_CONTROLLER_BUTTON_X, true));
                if (f == 10) system.HandleEvent(testkit::KeyEvent(SDL_SCANCODE_F1, true));
            }
            system.BeginFrame(1.0f / 60.0f);
            frames.push_back(State(confirm) + std::to_string(mv.ReadVector2().x) + "," +
                             std::to_string(mv.ReadVector2().y) + " device " +
                             std::to_string(static_cast<int>(system.LastDevice())));
        }
        return frames;
    };
    input.StartRecording();
    const auto live = run(input, confirmA, move, true);
    const InputScript recording = input.Recording();
    EXPECT_FALSE(recording.Empty());

    // Going through text proves that Format() keeps enough for an equal replay.
    InputScript parsed;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(recording.Format(), parsed, error)) << error;
    // A fresh system carries over no key or device state from the live run.
    InputSystem replay;
    InputActionSet set("Player", &replay);
    InputAction& confirm = set.AddButton("Confirm");
    InputAction& mv = set.AddTwoAxis("Move");  // no bindings at all: the script is everything
    replay.PlayScript(parsed);
    EXPECT_EQ(run(replay, confirm, mv, false), live);
}

}  // namespace
}  // namespace eng
