#pragma once
// The state of the keyboard and of every connected standard gamepad, kept from SDL events.
// Any connected pad feeds every binding: buttons count when held on any pad, axes read the
// pad pushed furthest. Two virtual sticks (the on-screen touch sticks acting as a gamepad's
// left and right stick) join the pads.
//
// A press that goes down and up between two frames is not lost: it counts as held for the
// frame latched next ("tapped"), and as released the frame after.
#include <SDL.h>

#include <array>
#include <cstdint>

#include "Engine/Core/Math.h"
#include "Engine/Input/InputControl.h"

namespace eng {

/// What the player last used: screens name the keys of that device in their hints.
enum class PlayerDevice : uint8_t { Keyboard, Gamepad, Touch };

class InputDevices {
public:
    static constexpr int kMaxPads = 8;

    InputDevices() = default;
    ~InputDevices();
    InputDevices(const InputDevices&) = delete;
    InputDevices& operator=(const InputDevices&) = delete;

    /// Keyboard, controller and window-focus events; everything else is ignored.
    void HandleEvent(const SDL_Event& e);
    /// After a frame was evaluated: taps are spent, "went down this frame" is latched anew.
    void EndLatch();

    /// 0..1 for keys, buttons and half axes; -1..1 for a whole axis; stick magnitude for a
    /// whole stick. Includes taps not yet latched.
    float Value(const InputControl& c) const;
    /// A whole stick, +y up, from the pad (or virtual stick) pushed furthest.
    Vec2 StickValue(PadStick stick) const;
    bool IsKeyDown(SDL_Scancode s) const { return s > 0 && s < SDL_NUM_SCANCODES && m_keys[s]; }
    /// A key went down during the frame latched last.
    bool AnyKeyWentDownThisFrame() const { return m_anyKeyThisFrame; }
    /// Keyboard (a key went down) or gamepad (a button went down, a stick pushed well over),
    /// whichever came last; keyboard before either.
    PlayerDevice LastDevice() const { return m_lastDevice; }
    void SetLastDevice(PlayerDevice d) { m_lastDevice = d; }

    /// An on-screen stick acting as the pad's stick; +y up, length up to 1.
    void SetVirtualStick(PadStick stick, Vec2 value);

    int ConnectedPadCount() const;
    /// Rumbles every connected pad that has motors, `strength` 0..1 for `ms` milliseconds;
    /// returns how many did (a pad without motors is skipped).
    int Rumble(float strength, uint32_t ms) const;
    /// True once after a standard gamepad was unplugged (the game may pause).
    bool TakeControllerRemoved();
    /// Everything reads as released (focus lost: key-ups would never arrive).
    void ReleaseAll();

private:
    struct Pad {
        bool used = false;
        SDL_JoystickID id = -1;
        SDL_GameController* handle = nullptr;
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> tapped{};
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
    };
    Pad* FindPad(SDL_JoystickID id);
    Pad* FindOrAddPad(SDL_JoystickID id);
    void OpenPad(int deviceIndex);
    void RemovePad(SDL_JoystickID id);
    float AxisValue(int axis, int direction) const;
    bool AnyButtonDown() const;

    std::array<bool, SDL_NUM_SCANCODES> m_keys{};
    std::array<bool, SDL_NUM_SCANCODES> m_keyTapped{};
    bool m_anyKeySinceLatch = false;
    bool m_anyKeyThisFrame = false;
    std::array<Pad, kMaxPads> m_pads{};
    Pad m_virtual;  // axes only: the on-screen sticks, in SDL's y-down convention
    bool m_controllerRemoved = false;
    PlayerDevice m_lastDevice = PlayerDevice::Keyboard;
};

}  // namespace eng
