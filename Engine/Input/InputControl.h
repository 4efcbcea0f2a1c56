#pragma once
// One physical control an action can be bound to (a key, a gamepad button, one direction of a
// gamepad axis, a whole stick), a binding (one control, or four controls making a two-axis
// composite such as WASD), and their text form for saved bindings.
//
// Text form, one binding:
//   key:<SDL scancode name>          key:W   key:Left   key:Keypad Enter
//   pad:<button>                     pad:a   pad:start  pad:dpleft   pad:leftshoulder
//   pad:<axis>+ / pad:<axis>-        pad:leftx-  pad:lefty-  pad:lefttrigger+
//   pad:<axis>                       the whole axis, -1..1
//   stick:left / stick:right         a whole stick as a two-axis value
//   comp:<ctl>/<ctl>/<ctl>/<ctl>     composite: negative x, positive x, negative y, positive y
//   any                              any key or gamepad button ("press any button")
// Names use SDL's own spellings (SDL_GetScancodeName, SDL_GameControllerGetStringForButton).
// The characters , ; = / | % inside a name are written as %XX.
//
// Gamepad y axes point down (SDL's convention): "up" on a stick is pad:lefty-. Two-axis
// values the actions report point up (+y is up), like the world.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <SDL.h>

namespace eng {

enum class InputDevice : uint8_t { None, Key, PadButton, PadAxis, PadStick, AnyButton };

enum class PadStick : uint8_t { Left = 0, Right = 1 };

struct InputControl {
    InputDevice device = InputDevice::None;
    int16_t code = 0;      ///< SDL_Scancode, SDL_GameControllerButton, SDL_GameControllerAxis or PadStick
    int8_t direction = 0;  ///< pad axes: +1 / -1 for one half (0..1), 0 for the whole axis (-1..1)

    static constexpr InputControl Key(SDL_Scancode s) { return {InputDevice::Key, static_cast<int16_t>(s), 0}; }
    static constexpr InputControl Button(SDL_GameControllerButton b) {
        return {InputDevice::PadButton, static_cast<int16_t>(b), 0};
    }
    static constexpr InputControl Axis(SDL_GameControllerAxis a, int8_t direction) {
        return {InputDevice::PadAxis, static_cast<int16_t>(a), direction};
    }
    static constexpr InputControl Stick(PadStick s) { return {InputDevice::PadStick, static_cast<int16_t>(s), 0}; }
    // Stick directions as half axes, in the game's sense of up and down.
    static constexpr InputControl StickLeft(PadStick s) {
        return Axis(s == PadStick::Left ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX, -1);
    }
    static constexpr InputControl StickRight(PadStick s) {
        return Axis(s == PadStick::Left ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX, +1);
    }
    static constexpr InputControl StickUp(PadStick s) {
        return Axis(s == PadStick::Left ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY, -1);
    }
    static constexpr InputControl StickDown(PadStick s) {
        return Axis(s == PadStick::Left ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY, +1);
    }
    static constexpr InputControl Trigger(SDL_GameControllerAxis a) { return Axis(a, +1); }
    static constexpr InputControl AnyButton() { return {InputDevice::AnyButton, 0, 0}; }

    constexpr bool IsValid() const { return device != InputDevice::None; }
    constexpr bool operator==(const InputControl&) const = default;
};

/// What an action listens to: one control, or a composite of four (two-axis actions only).
struct InputBinding {
    bool composite = false;
    InputControl control{};               ///< when not composite
    std::array<InputControl, 4> parts{};  ///< negative x, positive x, negative y, positive y

    static InputBinding Of(InputControl c) {
        InputBinding b;
        b.control = c;
        return b;
    }
    static InputBinding Composite(InputControl negX, InputControl posX, InputControl negY, InputControl posY) {
        InputBinding b;
        b.composite = true;
        b.parts = {negX, posX, negY, posY};
        return b;
    }
    /// Arrow keys, WASD and the D-pad as two-axis composites.
    static InputBinding ArrowKeys();
    static InputBinding Wasd();
    static InputBinding DPad();

    bool operator==(const InputBinding&) const = default;
};

/// Text form of one control / binding (see the top of this file).
std::string FormatControl(const InputControl& c);
bool ParseControl(std::string_view text, InputControl& out);
std::string FormatBinding(const InputBinding& b);
bool ParseBinding(std::string_view text, InputBinding& out);

/// %XX escaping of the separator characters of the bindings text.
std::string EscapeBindingName(std::string_view name);
bool UnescapeBindingName(std::string_view text, std::string& out);

}  // namespace eng
