#include "InputTestKit.h"

namespace eng {
namespace {

using testkit::FingerEvent;
using testkit::InputTest;
using testkit::MouseButtonEvent;
using testkit::MouseMotionEvent;

// Without a window, finger coordinates are fractions of the 384 x 216 picture.
constexpr float kW = 384.0f, kH = 216.0f;

class TouchTest : public InputTest {
protected:
    void Finger(Uint32 type, SDL_FingerID id, float px, float py) {
        input.HandleEvent(FingerEvent(type, id, px / kW, py / kH));
    }
};

TEST_F(TouchTest, FingersAndMouseBecomeTouchPointsInReferencePixels) {
    // The app's letterbox mapping: a 768 x 432 window at twice the picture size.
    input.SetWindowToReference([](float x, float y) { return Vec2{x / 2, y / 2}; });
    Finger(SDL_FINGERDOWN, 5, 100, 50);
    input.HandleEvent(MouseButtonEvent(true, 600, 400));
    Frame();
    ASSERT_EQ(input.Touches().size(), 2u);
    const TouchPoint* finger = input.Touch().Find(6);
    const TouchPoint* mouse = input.Touch().Find(0);
    ASSERT_TRUE(finger && mouse);
    EXPECT_NEAR(finger->position.x, 100, 1e-3f);
    EXPECT_NEAR(finger->position.y, 50, 1e-3f);
    EXPECT_EQ(mouse->position, Vec2(300, 200));
    EXPECT_TRUE(mouse->IsMouse() && mouse->wentDown);

    input.HandleEvent(MouseMotionEvent(620, 400));
    input.HandleEvent(MouseButtonEvent(false, 620, 400));
    Frame();
    mouse = input.Touch().Find(0);
    ASSERT_TRUE(mouse);
    EXPECT_TRUE(mouse->wentUp);
    EXPECT_EQ(mouse->startPosition, Vec2(300, 200));
    EXPECT_EQ(mouse->position, Vec2(310, 200));
    Frame();
    EXPECT_EQ(input.Touches().size(), 1u);  // the finger is still down

    // SDL's own echoes (a finger reported as a mouse, the mouse as a finger) are ignored.
    SDL_Event echo = MouseButtonEvent(true, 10, 10);
    echo.button.which = SDL_TOUCH_MOUSEID;
    input.HandleEvent(echo);
    SDL_Event fingerEcho = FingerEvent(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
    fingerEcho.tfinger.touchId = SDL_MOUSE_TOUCHID;
    input.HandleEvent(fingerEcho);
    Frame();
    EXPECT_EQ(input.Touches().size(), 1u);
}

TEST_F(TouchTest, TappedInsideRect) {
    const Rect pause{340, 4, 40, 24};
    const struct {
        Vec2 down, up;
        bool tapped;
    } cases[] = {
        {{350, 10}, {352, 12}, true},
        {{350, 10}, {200, 100}, false},  // slid off the button
        {{200, 100}, {350, 10}, false},  // slid onto it
    };
    for (auto& c : cases) {
        Finger(SDL_FINGERDOWN, 1, c.down.x, c.down.y);
        Frame();
        EXPECT_TRUE(input.HeldInside(pause) == pause.Contains(c.down));
        EXPECT_EQ(input.PressedInside(pause), pause.Contains(c.down));
        EXPECT_FALSE(input.TappedInside(pause));
        Finger(SDL_FINGERMOTION, 1, c.up.x, c.up.y);
        Finger(SDL_FINGERUP, 1, c.up.x, c.up.y);
        Frame();
        EXPECT_EQ(input.TappedInside(pause), c.tapped);
        Frame();
        EXPECT_FALSE(input.TappedInside(pause));
    }
    // Down and up between two frames is still a tap.
    Finger(SDL_FINGERDOWN, 2, 350, 10);
    Finger(SDL_FINGERUP, 2, 350, 10);
    Frame();
    EXPECT_TRUE(input.TappedInside(pause));
}

TEST_F(TouchTest, PrimaryPointerFollowsTheMouseOrOneFinger) {
    EXPECT_FALSE(input.Pointer().present);
    input.HandleEvent(MouseMotionEvent(30, 40));
    Frame();
    EXPECT_TRUE(input.Pointer().present);  // hovering
    EXPECT_FALSE(input.Pointer().held);
    EXPECT_EQ(input.Pointer().position, Vec2(30, 40));

    Finger(SDL_FINGERDOWN, 1, 100, 100);
    Frame();
    EXPECT_TRUE(input.Pointer().wentDown && input.Pointer().held);
    Finger(SDL_FINGERDOWN, 2, 300, 100);  // a second finger does not take over the drag
    Finger(SDL_FINGERMOTION, 1, 110, 100);
    Frame();
    EXPECT_EQ(input.Pointer().position, Vec2(110, 100));
    EXPECT_FALSE(input.Pointer().wentDown);
    Finger(SDL_FINGERUP, 1, 110, 100);
    Frame();
    EXPECT_TRUE(input.Pointer().wentUp);
    EXPECT_FALSE(input.Pointer().held);
    Frame();
    EXPECT_NEAR(input.Pointer().position.x, 300, 1e-3f);  // the finger that is left
}

class StickTest : public TouchTest {
protected:
    StickTest() {
        stick.SetRegion({0, 0, 192, 216});
        stick.SetCentre({48, 168});
        stick.SetRadius(20);
        move.AddBinding(InputControl::Stick(PadStick::Left)).SetDeadZone(0.0f, 1.0f);
        left.AddBinding(InputControl::StickLeft(PadStick::Left));
    }
    InputActionSet set{"Player", &input};
    InputAction& move = set.AddTwoAxis("Move");
    InputAction& left = set.AddButton("Move Left");
    VirtualStick stick{&input};
};

TEST_F(StickTest, StaticStickMeasuresFromItsCentre) {
    const struct {
        Vec2 finger;
        Vec2 value;
    } cases[] = {
        {{48, 168}, {0, 0}},
        {{58, 168}, {0.5f, 0}},
        {{48, 148}, {0, 1}},   // up the screen is +y
        {{48, 208}, {0, -1}},  // past the ring: length 1
        {{28, 188}, {-0.7071f, -0.7071f}},
    };
    for (auto& c : cases) {
        Finger(SDL_FINGERDOWN, 3, c.finger.x, c.finger.y);
        Frame();
        EXPECT_TRUE(stick.IsHeld());
        EXPECT_NEAR(move.ReadVector2().x, c.value.x, 1e-3f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(move.ReadVector2().y, c.value.y, 1e-3f) << c.finger.x << "," << c.finger.y;
        Finger(SDL_FINGERUP, 3, c.finger.x, c.finger.y);
        Frame();
        EXPECT_FALSE(stick.IsHeld());
        EXPECT_EQ(move.ReadVector2(), Vec2());
    }
}

TEST_F(StickTest, FloatingStickRecentresUnderTheFingerAndKeepsItOutsideTheRegion) {
    stick.SetFloating(true);
    Finger(SDL_FINGERDOWN, 3, 120, 100);
    Frame();
    EXPECT_EQ(stick.OriginPosition(), Vec2(120, 100));
    EXPECT_EQ(move.ReadVector2(), Vec2());
    Finger(SDL_FINGERMOTION, 3, 260, 100);  // far right, outside the region: still this stick
    Frame();
    EXPECT_NEAR(move.ReadVector2().x, 1.0f, 1e-4f);
    EXPECT_EQ(stick.KnobPosition(), Vec2(140, 100));  // the knob stays on the ring
    EXPECT_FALSE(left.IsPressed());
    Finger(SDL_FINGERMOTION, 3, 100, 100);
    Frame();
    EXPECT_TRUE(left.IsPressed());  // the stick's halves hear it, as a pad's would
    Finger(SDL_FINGERUP, 3, 100, 100);
    Frame();
    EXPECT_EQ(stick.OriginPosition(), stick.Centre());
}

TEST_F(StickTest, TouchOutsideTheRegionOrAlreadyTakenDoesNotMoveIt) {
    VirtualStick fire(&input);
    fire.SetRegion({0, 0, 192, 216});  // overlapping on purpose
    fire.SetCentre({48, 168});
    fire.SetTargetStick(PadStick::Right);
    Finger(SDL_FINGERDOWN, 1, 300, 100);  // right half: neither stick
    Frame();
    EXPECT_FALSE(stick.IsHeld());
    Finger(SDL_FINGERDOWN, 2, 60, 168);
    Frame();
    EXPECT_TRUE(stick.IsHeld() != fire.IsHeld());  // one finger, one stick
}

TEST_F(StickTest, NonFunctionalAndDisabledSticksFeedNothing) {
    stick.SetNonFunctional(true);
    Finger(SDL_FINGERDOWN, 3, 68, 168);
    Frame();
    EXPECT_TRUE(stick.IsHeld());  // it still shows the finger
    EXPECT_NEAR(stick.Value().x, 1.0f, 1e-4f);
    EXPECT_EQ(move.ReadVector2(), Vec2());
    stick.SetNonFunctional(false);
    Frame();
    EXPECT_NEAR(move.ReadVector2().x, 1.0f, 1e-4f);
    input.SetVirtualSticksEnabled(false);
    Frame();
    EXPECT_FALSE(stick.IsHeld());
    EXPECT_EQ(move.ReadVector2(), Vec2());
}

TEST_F(StickTest, StickCanFeedANamedActionDirectly) {
    InputAction& aim = set.AddTwoAxis("Aim");
    aim.SetDeadZone(0.2f, 1.0f);
    stick.SetTargetAction("Aim");
    Finger(SDL_FINGERDOWN, 3, 48, 158);  // half way up
    Frame();
    EXPECT_EQ(move.ReadVector2(), Vec2());
    EXPECT_NEAR(aim.ReadVector2().y, (0.5f - 0.2f) / 0.8f, 1e-3f);  // through Aim's dead zone
}

TEST_F(TouchTest, ARecordingTouchesAndPointsWhereThePlayerDid) {
    // Fingers, the mouse's clicks and its bare movement all travel in the script, so a replay's
    // pointer hovers and taps where the recorded one did, whatever its own devices do.
    auto snapshot = [](const InputSystem& system) {
        std::string s;
        for (const TouchPoint& p : system.Touches())
            s += std::to_string(p.id) + "@" + std::to_string(static_cast<int>(p.position.x)) + "," +
                 std::to_string(static_cast<int>(p.position.y)) + (p.wentDown ? "d" : "") + (p.wentUp ? "u" : "") + " ";
        const PrimaryPointer& ptr = system.Pointer();
        return s + (ptr.present ? "ptr " + std::to_string(static_cast<int>(ptr.position.x)) : "no ptr") +
               (system.Touch().FingerSeen() ? " finger" : "");
    };
    input.StartRecording();
    std::vector<std::string> live;
    for (int f = 1; f <= 8; ++f) {
        if (f == 2) input.HandleEvent(MouseMotionEvent(120, 40));  // hover only
        if (f == 3) Finger(SDL_FINGERDOWN, 4, 300, 100);
        if (f == 4) Finger(SDL_FINGERMOTION, 4, 310, 110);
        if (f == 5) input.HandleEvent(MouseButtonEvent(true, 50, 60));
        if (f == 6) {
            input.HandleEvent(MouseButtonEvent(false, 52, 60));
            Finger(SDL_FINGERUP, 4, 312, 111);
        }
        input.BeginFrame(1.0f / 60.0f);
        live.push_back(snapshot(input));
    }
    InputScript parsed;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(input.Recording().Format(), parsed, error)) << error;

    InputSystem replay;
    replay.PlayScript(parsed);
    std::vector<std::string> replayed;
    for (int f = 1; f <= 8; ++f) {
        if (f == 3) replay.HandleEvent(MouseButtonEvent(true, 10, 10));  // the replay's own mouse is ignored
        replay.BeginFrame(1.0f / 60.0f);
        replayed.push_back(snapshot(replay));
    }
    EXPECT_EQ(replayed, live);
    EXPECT_NE(live[2].find("d "), std::string::npos) << live[2];  // the finger went down at frame 3
}

}  // namespace
}  // namespace eng
