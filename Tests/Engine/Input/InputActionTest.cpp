/*
 * Feeds synthetic SDL events to an input system and checks what button and two-axis actions report
 * frame by frame. The usual order is event, Frame(), read: an event changes the device state, and
 * the frame turns that into what the actions show. Button states are compared as three characters,
 * for held, pressed in this frame and released in this frame, so "pw-" is a new press, "p--" a
 * hold and "--r" a release. Disabling a set, clearing an action and changing the screen alter the
 * readings at once, before another frame.
 */
#include <functional>

#include "InputTestKit.h"

namespace eng {
namespace {

using testkit::InputTest;
using testkit::KeyEvent;
using testkit::PadAxisEvent;
using testkit::PadButtonEvent;
using testkit::PadRemovedEvent;

// Gives each test one set with a button bound to a key, a pad button and a trigger, so that either
// device can drive it. Declaration order counts: the base's input system comes first, then the set
// registered with it, then the action made by that set.
class ActionTest : public InputTest {
protected:
    ActionTest() {
        fire.AddBinding(InputControl::Key(SDL_SCANCODE_SPACE))
            .AddBinding(InputControl::Button(SDL_CONTROLLER_BUTTON_A))
            .AddBinding(InputControl::Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    }
    InputActionSet set{"Player", &input};
    InputAction& fire = set.AddButton("Fire");
};

TEST_F(ActionTest, PressSequenceAcrossFrames) {
    // Each step: what happens before the frame, then the state read during the frame.
    struct Step {
        int key;
        const char* state;
    };  // key: 1 down, 0 up, -1 nothing
    const Step steps[] = {
        {-1, "---"}, {1, "pw-"}, {-1, "p--"}, {-1, "p--"}, {0, "--r"}, {-1, "---"}, {1, "pw-"}, {0, "--r"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        // -1 sends nothing, so the key keeps its last position: frames 2 and 3 still read as held
        // from the press at frame 1, and frame 5 shows that a release lasts one frame.
        if (steps[i].key >= 0) Key(SDL_SCANCODE_SPACE, steps[i].key == 1);
        Frame();
        EXPECT_EQ(State(fire), steps[i].state) << "frame " << i;
    }
}

TEST_F(ActionTest, TapBetweenTwoFramesIsNotLost) {
    Key(SDL_SCANCODE_SPACE, true);
    Key(SDL_SCANCODE_SPACE, false);
    // Both events arrive before the frame, so the key is already up when the frame runs. The press
    // still gets a frame of its own and the release moves to the next one.
    Frame();
    EXPECT_EQ(State(fire), "pw-");
    Frame();
    EXPECT_EQ(State(fire), "--r");
}

TEST_F(ActionTest, KeyRepeatEventsAreNotNewPresses) {
    Key(SDL_SCANCODE_SPACE, true);
    Frame();
    input.HandleEvent(KeyEvent(SDL_SCANCODE_SPACE, true, /*repeat=*/true));
    Frame();
    EXPECT_EQ(State(fire), "p--");
}

TEST_F(ActionTest, AnyPadAndTriggerFeedTheAction) {
    input.HandleEvent(PadButtonEvent(7, SDL_CONTROLLER_BUTTON_A, true));
    Frame();
    EXPECT_EQ(State(fire), "pw-");
    input.HandleEvent(PadButtonEvent(9, SDL_CONTROLLER_BUTTON_A, true));  // a second pad
    // One pad lets go while another still holds the same button, so the action must stay held; it
    // ends when the last holder releases.
    input.HandleEvent(PadButtonEvent(7, SDL_CONTROLLER_BUTTON_A, false));
    Frame();
    EXPECT_EQ(State(fire), "p--");
    input.HandleEvent(PadButtonEvent(9, SDL_CONTROLLER_BUTTON_A, false));
    Frame();
    EXPECT_EQ(State(fire), "--r");

    // A trigger presses past the press point and releases below three quarters of it.
    const struct {
        float trigger;
        const char* state;
    } pulls[] = {
        {0.3f, "---"},
        {0.55f, "pw-"},
        {0.42f, "p--"},
        {0.3f, "--r"},
    };
    // The same pull of 0.3 does not press at the start and releases at the end, while 0.42 keeps
    // the press that 0.55 began. The gap between the two points stops a trigger resting near one
    // value from flickering between pressed and released.
    for (auto& p : pulls) {
        input.HandleEvent(PadAxisEvent(7, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, p.trigger));
        Frame();
        EXPECT_EQ(State(fire), p.state) << "trigger " << p.trigger;
        EXPECT_NEAR(fire.ReadValue(), p.trigger, 1e-3f);
    }
}

TEST_F(ActionTest, UnpluggedPadReleasesAndIsReportedOnce) {
    input.HandleEvent(PadButtonEvent(3, SDL_CONTROLLER_BUTTON_A, true));
    Frame();
    EXPECT_EQ(input.ConnectedControllerCount(), 1);
    EXPECT_FALSE(input.TakeControllerRemoved());
    input.HandleEvent(PadRemovedEvent(3));
    // Reading the flag also clears it, so one unplugging is reported once. It is set as soon as
    // the event is handled, while the action's release waits for the next frame.
    EXPECT_TRUE(input.TakeControllerRemoved());
    EXPECT_FALSE(input.TakeControllerRemoved());
    Frame();
    EXPECT_EQ(State(fire), "--r");
    EXPECT_EQ(input.ConnectedControllerCount(), 0);
}

TEST_F(ActionTest, SetMadeWhileHeldWaitsForRelease) {
    Key(SDL_SCANCODE_SPACE, true);
    Frame();
    InputActionSet late("Menu", &input);
    InputAction& confirm = late.AddButton("Confirm");
    confirm.AddBinding(InputControl::Key(SDL_SCANCODE_SPACE));  // bound after the set was made
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_EQ(State(confirm), "---") << "frame " << i;
    }
    Key(SDL_SCANCODE_SPACE, false);
    Frame();
    EXPECT_EQ(State(confirm), "---");  // no release either: it never saw the press
    Key(SDL_SCANCODE_SPACE, true);
    Frame();
    EXPECT_EQ(State(confirm), "pw-");
}

TEST_F(ActionTest, SetEnabledWhileHeldWaitsForReleaseAndDisabledReadsNothing) {
    Key(SDL_SCANCODE_SPACE, true);
    Frame();
    set.Disable();
    EXPECT_EQ(State(fire), "---");  // at once, and no release
    Frame();
    EXPECT_EQ(State(fire), "---");
    set.Enable();
    Frame(2);
    EXPECT_EQ(State(fire), "---");
    Key(SDL_SCANCODE_SPACE, false);
    Frame();
    Key(SDL_SCANCODE_SPACE, true);
    Frame();
    EXPECT_EQ(State(fire), "pw-");
}

TEST_F(ActionTest, TwoAxisHeldWhenMadeReadsAtOnceButDoesNotStep) {
    Key(SDL_SCANCODE_D, true);
    Frame();
    InputActionSet late("Menu", &input);
    InputAction& move = late.AddTwoAxis("Move");
    move.AddBinding(InputBinding::Wasd());
    // Read before any frame has run for this set: the direction is live from the held key, so
    // movement carries on. A step needs a change of direction, which a key held from before does
    // not give.
    EXPECT_EQ(move.ReadVector2(), Vec2(1, 0));
    Frame();
    EXPECT_EQ(move.ReadVector2(), Vec2(1, 0));
    EXPECT_TRUE(move.StepThisFrame().IsZero());
    EXPECT_FALSE(move.WasPressedThisFrame());
}

// A screen change in the middle of a frame: what is held or pressed then stays with the old
// screen, in every set, buttons and two-axis values alike, without a release; a press that
// comes after the change counts.
TEST_F(ActionTest, ScreenChangeLeavesWhatIsHeldWithTheOldScreen) {
    InputAction& move = set.AddTwoAxis("Move");
    move.AddBinding(InputBinding::Wasd());
    struct Case {
        const char* name;
        bool tapInsideTheFrame;  // down and up before the frame (a quick tap), else held
        int heldFramesAfter;     // frames the key stays down after the change
    };
    const Case cases[] = {{"held across", false, 3}, {"tapped", true, 0}, {"let go at once", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Key(SDL_SCANCODE_SPACE, true);
        Key(SDL_SCANCODE_D, true);
        // A tap leaves both keys up before the frame, yet the frame still reports the press. The
        // screen change must drop that press even though no key is held any more.
        if (c.tapInsideTheFrame) {
            Key(SDL_SCANCODE_SPACE, false);
            Key(SDL_SCANCODE_D, false);
        }
        Frame();
        ASSERT_EQ(State(fire), "pw-");
        input.ScreenChanged();  // the press opened another screen
        EXPECT_EQ(State(fire), "---");
        EXPECT_EQ(move.ReadVector2(), Vec2(0, 0));
        EXPECT_TRUE(move.StepThisFrame().IsZero());
        for (int i = 0; i < c.heldFramesAfter; ++i) {
            Frame();
            EXPECT_EQ(State(fire), "---");
            EXPECT_EQ(move.ReadVector2(), Vec2(0, 0));
        }
        Key(SDL_SCANCODE_SPACE, false);
        Key(SDL_SCANCODE_D, false);
        Frame();
        EXPECT_EQ(State(fire), "---") << "no release of a press the new screen never saw";
        Key(SDL_SCANCODE_SPACE, true);
        Key(SDL_SCANCODE_D, true);
        Frame();
        EXPECT_EQ(State(fire), "pw-");
        EXPECT_EQ(move.StepThisFrame(), (InputStep{1, 0}));
        Key(SDL_SCANCODE_SPACE, false);
        Key(SDL_SCANCODE_D, false);
        // The first frame shows the release and the second clears it, so the next case starts from
        // a quiet action.
        Frame(2);
    }
    // A key that goes down after the change, before the next frame, is a press on the new screen.
    input.ScreenChanged();
    Key(SDL_SCANCODE_SPACE, true);
    Frame();
    EXPECT_EQ(State(fire), "pw-");
}

TEST_F(ActionTest, ClearUntilReleaseIgnoresTheActionUntilItsControlsLetGo) {
    Key(SDL_SCANCODE_SPACE, true);
    Frame();
    EXPECT_TRUE(fire.WasPressedThisFrame());
    fire.ClearUntilRelease();  // consumed: later readers of this frame see nothing
    EXPECT_EQ(State(fire), "---");
    // The wait lasts as long as the key is down, however many frames pass, and ends in the frame
    // that sees it up. That release is not reported.
    Frame(3);
    EXPECT_EQ(State(fire), "---");
    EXPECT_TRUE(fire.IsWaitingForRelease());
    Key(SDL_SCANCODE_SPACE, false);
    Frame();
    EXPECT_EQ(State(fire), "---");
    EXPECT_FALSE(fire.IsWaitingForRelease());
    Key(SDL_SCANCODE_SPACE, true);
    Frame();
    EXPECT_EQ(State(fire), "pw-");

    // Clearing with nothing held costs nothing: the next press counts, even in the very next
    // frame.
    Key(SDL_SCANCODE_SPACE, false);
    Frame();
    fire.ClearUntilRelease();
    Frame();
    Key(SDL_SCANCODE_SPACE, true);
    Frame();
    EXPECT_EQ(State(fire), "pw-");
    Key(SDL_SCANCODE_SPACE, false);
    Frame(2);
    // No frame runs between the clear and the press. With nothing held there is nothing to wait
    // for, so the press must not be swallowed.
    fire.ClearUntilRelease();
    Key(SDL_SCANCODE_SPACE, true);
    Frame();
    EXPECT_EQ(State(fire), "pw-");
}

TEST_F(ActionTest, TwoAxisFromFourButtonActions) {
    InputAction& left = set.AddButton("Move Left");
    InputAction& right = set.AddButton("Move Right");
    InputAction& down = set.AddButton("Move Down");
    InputAction& up = set.AddButton("Move Up");
    left.AddBinding(InputControl::Key(SDL_SCANCODE_A)).AddBinding(InputControl::StickLeft(PadStick::Left));
    right.AddBinding(InputControl::Key(SDL_SCANCODE_D)).AddBinding(InputControl::StickRight(PadStick::Left));
    down.AddBinding(InputControl::Key(SDL_SCANCODE_S)).AddBinding(InputControl::StickDown(PadStick::Left));
    up.AddBinding(InputControl::Key(SDL_SCANCODE_W)).AddBinding(InputControl::StickUp(PadStick::Left));
    InputAction& move = set.AddTwoAxis("Move");
    // The range from 0.1 to 1.0 is stretched to 0 to 1. A stick deflection of 0.55 gives (0.55 -
    // 0.1) / (1.0 - 0.1) = 0.5, the value expected below.
    move.SetParts(&left, &right, &down, &up).SetDeadZone(0.1f, 1.0f);

    Key(SDL_SCANCODE_W, true);
    Key(SDL_SCANCODE_D, true);
    Frame();
    // Two keys at full strength give {1, 1}, which is scaled down to 1 / sqrt(2), about 0.7071, on
    // each axis. Without that, diagonal movement would be faster.
    EXPECT_NEAR(move.ReadVector2().x, 0.7071f, 1e-3f);  // a diagonal of keys has length 1
    EXPECT_NEAR(move.ReadVector2().y, 0.7071f, 1e-3f);
    Key(SDL_SCANCODE_W, false);
    Key(SDL_SCANCODE_D, false);
    // The pad's stick up is SDL's -y.
    input.HandleEvent(PadAxisEvent(1, SDL_CONTROLLER_AXIS_LEFTY, -0.55f));
    Frame();
    EXPECT_NEAR(move.ReadVector2().x, 0.0f, 1e-4f);
    EXPECT_NEAR(move.ReadVector2().y, 0.5f, 1e-3f);
    EXPECT_TRUE(up.IsPressed());
    // A part cleared until release still feeds the two-axis action.
    up.ClearUntilRelease();
    Frame();
    EXPECT_FALSE(up.IsPressed());
    EXPECT_NEAR(move.ReadVector2().y, 0.5f, 1e-3f);
}

TEST_F(ActionTest, FocusLossReleasesHeldKeys) {
    Key(SDL_SCANCODE_SPACE, true);
    Frame();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up event follows, so the focus event alone has to let the key go. Otherwise a key
    // released while another window has the focus could stay held.
    input.HandleEvent(e);
    Frame();
    EXPECT_EQ(State(fire), "--r");
}

TEST_F(ActionTest, AnyKeyPressedThisFrame) {
    Frame();
    EXPECT_FALSE(input.AnyKeyPressedThisFrame());
    Key(SDL_SCANCODE_Q, true);
    Frame();
    EXPECT_TRUE(input.AnyKeyPressedThisFrame());
    Frame();
    EXPECT_FALSE(input.AnyKeyPressedThisFrame());
}

TEST_F(ActionTest, AnyButtonIsEveryKeyAndPadButtonButNoStick) {
    InputAction& any = input.UiAnyButton();
    Frame();
    input.HandleEvent(PadAxisEvent(3, SDL_CONTROLLER_AXIS_LEFTX, 1.0f));
    Frame();
    EXPECT_EQ(State(any), "---");
    const std::function<void(bool)> presses[] = {
        [&](bool down) { Key(SDL_SCANCODE_Q, down); },
        [&](bool down) { Key(SDL_SCANCODE_F5, down); },
        [&](bool down) { input.HandleEvent(PadButtonEvent(3, SDL_CONTROLLER_BUTTON_X, down)); },
    };
    for (const auto& press : presses) {
        press(true);
        Frame();
        EXPECT_EQ(State(any), "pw-");
        press(false);
        // The button must be seen up before the next case, or the action would already be held and
        // the next press would not be new.
        Frame();
    }
}

// Hints follow the device the player last pressed something on.
TEST_F(ActionTest, LastDeviceFollowsThePlayersLastPress) {
    struct Step {
        std::function<void()> event;
        PlayerDevice expected;
    };
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 1;
    // Each step starts from the device the one before left. The pad button stays down, and the
    // keyboard still takes over when W goes down, since the latest press decides. A stick at 0.2
    // changes nothing while 0.9 counts as a press, and a mouse button counts as Keyboard.
    const Step steps[] = {
        {[] {}, PlayerDevice::Keyboard},
        {[&] { input.HandleEvent(PadButtonEvent(3, SDL_CONTROLLER_BUTTON_A, true)); }, PlayerDevice::Gamepad},
        {[&] { Key(SDL_SCANCODE_W, true); }, PlayerDevice::Keyboard},
        {[&] { input.HandleEvent(PadAxisEvent(3, SDL_CONTROLLER_AXIS_LEFTX, 0.2f)); },
         PlayerDevice::Keyboard},  // drift
        {[&] { input.HandleEvent(PadAxisEvent(3, SDL_CONTROLLER_AXIS_LEFTX, 0.9f)); }, PlayerDevice::Gamepad},
        {[&] { input.HandleEvent(finger); }, PlayerDevice::Touch},
        {[&] { input.HandleEvent(testkit::MouseButtonEvent(true, 10, 10)); }, PlayerDevice::Keyboard},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].event();
        Frame();
        EXPECT_EQ(input.LastDevice(), steps[i].expected) << "step " << i;
    }
}

TEST_F(ActionTest, UiNavigateStepsThenAutoRepeats) {
    InputAction& nav = input.UiNavigate();
    std::vector<int> stepFrames;
    Key(SDL_SCANCODE_DOWN, true);
    for (int f = 1; f <= 60; ++f) {  // one second at 60 fps
        Frame();
        if (!nav.StepThisFrame().IsZero()) {
            EXPECT_EQ(nav.StepThisFrame(), (InputStep{0, -1}));
            stepFrames.push_back(f);
        }
    }
    // A step at once; the first repeat after 0.4 s (24 frames), then every 0.12 s (7.2 frames).
    ASSERT_GE(stepFrames.size(), 3u);
    EXPECT_EQ(stepFrames[0], 1);
    EXPECT_EQ(stepFrames[1], 25);
    EXPECT_NEAR(stepFrames[2] - stepFrames[1], 7, 1);
    // Counting from frame 25, repeats fall due at 32.2, 39.4, 46.6 and 53.8. The next would be at
    // 25 + 5 * 7.2 = 61, just past the loop, which leaves the first step, the first repeat and
    // four more.
    EXPECT_EQ(stepFrames.size(), 6u);  // 1, 25, 32/33, 40, 47, 54/55

    // A new direction steps at once, a gamepad D-pad too.
    Key(SDL_SCANCODE_DOWN, false);
    input.HandleEvent(PadButtonEvent(2, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true));
    Frame();
    EXPECT_EQ(nav.StepThisFrame(), (InputStep{1, 0}));
}

TEST_F(ActionTest, UiSubmitAndCancelBindings) {
    const struct {
        SDL_Scancode key;
        bool submit, cancel;
    } keys[] = {
        {SDL_SCANCODE_RETURN, true, false}, {SDL_SCANCODE_SPACE, true, false},     {SDL_SCANCODE_KP_ENTER, true, false},
        {SDL_SCANCODE_ESCAPE, false, true}, {SDL_SCANCODE_BACKSPACE, false, true}, {SDL_SCANCODE_Q, false, false},
    };
    for (auto& k : keys) {
        Key(k.key, true);
        Frame();
        EXPECT_EQ(input.UiSubmit().WasPressedThisFrame(), k.submit) << SDL_GetScancodeName(k.key);
        EXPECT_EQ(input.UiCancel().WasPressedThisFrame(), k.cancel) << SDL_GetScancodeName(k.key);
        // Several keys feed the same action, so each is released and given a frame; Space pressed
        // while Return is still down would not be a new press.
        Key(k.key, false);
        Frame();
    }
    for (SDL_GameControllerButton b : {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_BACK}) {
        input.HandleEvent(PadButtonEvent(0, b, true));
        Frame();
        EXPECT_TRUE(input.UiCancel().WasPressedThisFrame()) << SDL_GameControllerGetStringForButton(b);
        input.HandleEvent(PadButtonEvent(0, b, false));
        Frame();
    }
}

TEST_F(ActionTest, RepeatDelaysCanBeTurnedOff) {
    // Delays far longer than the loop's 120 frames leave no room for a repeat. The press itself
    // counts as the first, so the total is 1 and not 0.
    fire.SetRepeatDelays(9999, 9999);
    Key(SDL_SCANCODE_SPACE, true);
    int repeats = 0;
    for (int f = 0; f < 120; ++f) {
        Frame();
        repeats += fire.WasRepeatedThisFrame();
    }
    EXPECT_EQ(repeats, 1);  // the press itself
}

TEST_F(ActionTest, DestroyedSetLeavesTheSystemAndTheSystemMayGoFirst) {
    {
        InputActionSet temporary("Temp", &input);
        temporary.AddButton("X").AddBinding(InputControl::Key(SDL_SCANCODE_X));
        Frame();
    }
    Frame();  // would touch a dead set if it had stayed registered
    auto system = std::make_unique<InputSystem>();
    InputActionSet orphan("Orphan", system.get());
    InputAction& x = orphan.AddButton("X");
    // Here the order is turned round: the system goes while a set registered with it is alive. The
    // set's action must still accept a binding and read as not pressed, and the set itself is
    // destroyed later still.
    system.reset();
    x.AddBinding(InputControl::Key(SDL_SCANCODE_X));
    EXPECT_FALSE(x.IsPressed());
}

TEST_F(ActionTest, CurrentIsTheLiveSystem) {
    EXPECT_EQ(InputSystem::Current(), &input);
    // A set given no system takes the current one.
    InputActionSet byDefault("Default");
    EXPECT_EQ(byDefault.System(), &input);
}

}  // namespace
}  // namespace eng
