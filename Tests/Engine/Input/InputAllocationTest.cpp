// Steady play allocates nothing: events, the frame's latch, sticks, scripts and injected
// values, once the sets exist. Counted through the test program's own operator new.
#include "InputTestKit.h"
#include "Support/CountingAllocator.h"

namespace eng {
namespace {

using namespace testkit;

// Work that may allocate once, such as making the sets, bindings, stick and script, is done before
// counting starts. The two frames run there keep first-use work outside the count as well.
TEST_F(InputTest, SteadyFramesAllocateNothing) {
    InputActionSet set("Player", &input);
    InputAction* parts[4];
    const char* names[4] = {"Move Left", "Move Right", "Move Down", "Move Up"};
    for (int i = 0; i < 4; ++i) parts[i] = &set.AddButton(names[i]);
    parts[0]->AddBinding(InputControl::Key(SDL_SCANCODE_A)).AddBinding(InputControl::StickLeft(PadStick::Left));
    parts[1]->AddBinding(InputControl::Key(SDL_SCANCODE_D)).AddBinding(InputControl::StickRight(PadStick::Left));
    InputAction& move = set.AddTwoAxis("Move");
    move.SetParts(parts[0], parts[1], parts[2], parts[3]);
    InputAction& fire = set.AddTwoAxis("Fire");
    fire.AddBinding(InputBinding::ArrowKeys()).AddBinding(InputControl::Stick(PadStick::Right));
    set.AddButton("Pause").AddBinding(InputControl::Key(SDL_SCANCODE_ESCAPE));
    VirtualStick stick(&input);
    stick.SetRegion({0, 0, 192, 216});
    stick.SetCentre({48, 168});
    InputScript script;
    // The script's last entry is at frame 390 and only 2 + 300 frames are run, so it is still
    // switching "Pause" between 0 and 1 while allocations are counted.
    for (int f = 0; f < 400; f += 10) script.Add(static_cast<uint64_t>(f), "Pause", (f / 10) % 2 ? 1.0f : 0.0f);
    input.PlayScript(script, /*devicesToo=*/true);
    input.SetScriptedValue("Fire", 1.0f);  // the name is known from here on
    Frame(2);

    testsupport::AllocationCount counting;
    for (int f = 0; f < 300; ++f) {
        input.HandleEvent(KeyEvent(SDL_SCANCODE_D, f % 20 < 10));
        input.HandleEvent(PadAxisEvent(1, SDL_CONTROLLER_AXIS_RIGHTX, (f % 7) / 7.0f));
        input.HandleEvent(PadButtonEvent(1, SDL_CONTROLLER_BUTTON_A, f % 3 == 0));
        // One touch lasts 30 frames: down at 0, motion from 1 to 28 and up at 29, with x going
        // from 0.1 to 0.245. Ten such touches fit in the loop, so starting and ending a touch is
        // counted too.
        input.HandleEvent(FingerEvent(f % 30 == 29 ? SDL_FINGERUP : (f % 30 == 0 ? SDL_FINGERDOWN : SDL_FINGERMOTION),
                                      1, 0.1f + (f % 30) * 0.005f, 0.8f));
        input.HandleEvent(MouseMotionEvent(f % 384, 100));
        input.SetScriptedVector("Fire", {0, 1});
        Frame();
        (void)move.ReadVector2();
        (void)input.UiNavigate().StepThisFrame();
        (void)input.TappedInside({0, 0, 10, 10});
    }
    EXPECT_EQ(counting.Allocations(), 0);
}

}  // namespace
}  // namespace eng
