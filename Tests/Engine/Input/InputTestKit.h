/*
 * Builds SDL events by hand and feeds them straight to an InputSystem, so no window, device or SDL
 * event queue is needed. Events given to HandleEvent take effect at the next BeginFrame, so a test
 * sends its events, calls Frame() and then reads the actions.
 */
#pragma once
// Hand-built SDL events and a fixture that owns an input system, for the input tests.
#include <SDL.h>

#include <gtest/gtest.h>

#include "Engine/Input/InputSystem.h"

namespace eng::testkit {

inline SDL_Event KeyEvent(SDL_Scancode s, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = s;
    return e;
}

inline SDL_Event PadButtonEvent(SDL_JoystickID pad, SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(b);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

/// `value` -1..1 (SDL's own sign: +y is down).
inline SDL_Event PadAxisEvent(SDL_JoystickID pad, SDL_GameControllerAxis a, float value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(a);
    // Full deflection becomes 32767 either way, and fractions are cut toward zero: 0.15 gives
    // 4915. Values outside -1..1 would not fit the 16 bits.
    e.caxis.value = static_cast<Sint16>(value * 32767.0f);
    return e;
}

inline SDL_Event PadRemovedEvent(SDL_JoystickID pad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal SDL puts the joystick instance id here, the same id that button and axis
    // events carry.
    e.cdevice.which = pad;
    return e;
}

/// A finger at 0..1 window coordinates (no window: 0..1 of the 384 x 216 picture).
inline SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    // Must differ from SDL_MOUSE_TOUCHID, which marks a mouse echo that the input system ignores.
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

inline SDL_Event MouseButtonEvent(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

inline SDL_Event MouseMotionEvent(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

class InputTest : public ::testing::Test {
protected:
    void Key(SDL_Scancode s, bool down) { input.HandleEvent(KeyEvent(s, down)); }
    // Each step is a whole frame, so with n above 1 the "this frame" flags of the first are
    // already gone.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) input.BeginFrame(1.0f / 60.0f);
    }
    /// Press state as "pwr": pressed, was pressed, was released ('-' for false).
    static std::string State(const InputAction& a) {
        std::string s;
        s += a.IsPressed() ? 'p' : '-';
        s += a.WasPressedThisFrame() ? 'w' : '-';
        s += a.WasReleasedThisFrame() ? 'r' : '-';
        return s;
    }

    // As a base class member it is built before, and destroyed after, the action sets that derived
    // fixtures attach to it.
    InputSystem input;
};

}  // namespace eng::testkit
