#pragma once
// The input service: keyboard, standard gamepads (hot-plugged through SDL's game controller
// mappings), touch and the mouse, feeding named actions in action sets.
//
// Per frame: the app hands every SDL event to HandleEvent before the frame; OnFrameBegin
// (the world's first step of a frame) latches all actions, so "pressed / was pressed / was
// released this frame" mean this rendered frame for every reader.
//
// What an action reads, strongest first:
//   1. a value injected for this frame by game code (SetScriptedValue: an autoplay bot),
//   2. the playing input script's current value for that action name,
//   3. the devices: its bindings (keys, pads, on-screen sticks acting as pad sticks) and
//      on-screen sticks feeding it directly; the one pushed furthest wins.
// Scripts and injections address actions by name, in every set that has one of that name.
//
// Steady play allocates nothing per frame (recording a script aside).
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/EngineSystem.h"
#include "Engine/Core/Math.h"
#include "Engine/Input/InputActionSet.h"
#include "Engine/Input/InputDevices.h"
#include "Engine/Input/InputRegistry.h"
#include "Engine/Input/InputScript.h"
#include "Engine/Input/TouchInput.h"
#include "Engine/Input/VirtualStick.h"

namespace eng {

class InputSystem : public EngineSystem, public InputRegistry {
public:
    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// The input system of this run (the one constructed last and still alive), or null.
    static InputSystem* Current();

    /// First of the systems: everything else reads latched input.
    int Order() const override { return -100; }
    /// Latches with the world's real frame time.
    void OnFrameBegin() override;

    // ---- feeding -----------------------------------------------------------------------------
    void HandleEvent(const SDL_Event& e);
    /// The frame's latch (OnFrameBegin calls it; tests call it directly). `dt` is real time,
    /// for auto-repeat.
    void BeginFrame(float dt);
    /// Frames latched so far; the first frame is 1 (the world's frame count when the system
    /// is added before the first frame, as the app does).
    uint64_t FrameNumber() const { return m_frame; }

    /// Another screen takes the player's input now (the UI calls this when a screen's input
    /// switch turns on or off). Whatever is held or pressed at this moment did its work on
    /// the screen that was showing: every action reading it, in every set, reads as released
    /// (no release reported) until those controls are let go and pressed again. Presses
    /// made after this call, even within the same frame's events, count on the new screen.
    void ScreenChanged();

    // ---- devices -----------------------------------------------------------------------------
    const InputDevices& Devices() const { return m_devices; }
    bool IsKeyDown(SDL_Scancode s) const { return m_devices.IsKeyDown(s); }
    bool AnyKeyPressedThisFrame() const { return m_devices.AnyKeyWentDownThisFrame(); }
    int ConnectedControllerCount() const { return m_devices.ConnectedPadCount(); }
    /// True once after a gamepad was unplugged: the app pauses the game.
    bool TakeControllerRemoved() { return m_devices.TakeControllerRemoved(); }
    /// The device the player used last, as of this frame's latch: a key or mouse button, a
    /// pad button or stick, or a finger. Recordings keep it, so a replay shows the same hints.
    PlayerDevice LastDevice() const { return m_lastDevice; }

    // ---- touch and pointer -------------------------------------------------------------------
    /// Window pixels -> reference pixels (set by the app from the renderer's letterbox).
    void SetWindowToReference(TouchInput::WindowToReference fn) { m_touch.SetWindowToReference(std::move(fn)); }
    /// The picture fingers map onto with no window (set by the app from the game's picture).
    void SetPictureSize(PictureSize picture) { m_touch.SetPictureSize(picture); }
    const TouchInput& Touch() const { return m_touch; }
    std::span<const TouchPoint> Touches() const { return m_touch.Points(); }
    /// The mouse or first finger, for the UI's pointer.
    const PrimaryPointer& Pointer() const { return m_touch.Pointer(); }
    bool TappedInside(const Rect& r) const { return m_touch.TappedInside(r); }
    bool PressedInside(const Rect& r) const { return m_touch.PressedInside(r); }
    bool HeldInside(const Rect& r) const { return m_touch.HeldInside(r); }
    /// Sticks on or off all at once (the in-game states switch them on).
    void SetVirtualSticksEnabled(bool enabled);

    // ---- the UI's actions --------------------------------------------------------------------
    /// "UI": Navigate (arrows, WASD, D-pad, left stick), Submit (Return, Space, keypad Enter,
    /// pad A, Start), Cancel (Escape, Backspace, pad B and Back), Any Button (every key and
    /// pad button). Navigate's StepThisFrame() is the menu step: once when a direction is
    /// pushed, then every 0.12 s after 0.4 s held.
    InputActionSet& UiActions() { return m_ui; }
    InputAction& UiNavigate() { return *m_uiNavigate; }
    InputAction& UiSubmit() { return *m_uiSubmit; }
    InputAction& UiCancel() { return *m_uiCancel; }
    InputAction& UiAnyButton() { return *m_uiAnyButton; }

    // ---- scripted input ----------------------------------------------------------------------
    /// Holds the named action at `value` for the next latched frame only (the current one
    /// when called before the frame's latch). Call every frame to keep it held.
    void SetScriptedValue(std::string_view action, float value) { SetScriptedVector(action, {value, 0}); }
    void SetScriptedVector(std::string_view action, Vec2 value);
    /// Plays `script` from the next latch on, by absolute frame number (FrameNumber()).
    /// With `devicesToo` false the devices are ignored while it plays (replays).
    void PlayScript(const InputScript& script, bool devicesToo = false);
    void StopScript();
    bool IsPlayingScript() const { return m_scriptPlaying; }
    /// Records, from the next latch on, every change of every action's value by name (the
    /// values before gating) and every touch and mouse change, as a script that replays this
    /// run. Touch changes are events named "@touch <kind> <id>" with the position as value;
    /// a change of the device in use is "@device keyboard|gamepad|touch".
    void StartRecording();
    void StopRecording() { m_recording = false; }
    bool IsRecording() const { return m_recording; }
    const InputScript& Recording() const { return m_record; }

private:
    friend class InputActionSet;
    friend class InputAction;
    friend class VirtualStick;

    struct NameSlot {
        std::string name;
        bool injectNext = false;
        Vec2 injectNextValue{};
        bool inject = false;  // for the frame latched last
        Vec2 injectValue{};
        bool script = false;
        Vec2 scriptValue{};
        bool feed = false;  // on-screen sticks aimed at this action
        Vec2 feedValue{};
        bool recorded = false;
        Vec2 recordedValue{};
        uint64_t recordedFrame = 0;
    };

    int InternName(std::string_view name) override;
    int FindName(std::string_view name) const;
    void AddSet(InputActionSet* set) override;
    void RemoveSet(InputActionSet* set) override;
    void AddStick(VirtualStick* stick) override;
    void RemoveStick(VirtualStick* stick) override;
    /// The action's value from injections, script and devices (before gating).
    void Resolve(InputAction& a, bool resolveParts = true) override;
    Vec2 DeviceValue(const InputAction& a) const;
    void UpdateSticks();
    void Record(const InputAction& a);

    InputDevices m_devices;
    TouchInput m_touch;
    std::vector<NameSlot> m_names;
    std::vector<InputActionSet*> m_sets;
    std::vector<VirtualStick*> m_sticks;
    uint64_t m_frame = 0;

    std::vector<InputScriptEvent> m_script;
    std::vector<int> m_scriptIds;  // -1: a touch change, kept in m_scriptTouches;
                                   // -2: the device in use, in m_scriptDevices
    std::vector<TouchEvent> m_scriptTouches;
    std::vector<PlayerDevice> m_scriptDevices;
    size_t m_scriptCursor = 0;
    bool m_scriptPlaying = false;
    bool m_scriptExclusive = false;
    bool m_recording = false;
    InputScript m_record;
    PlayerDevice m_lastDevice = PlayerDevice::Keyboard;
    PlayerDevice m_recordedDevice = PlayerDevice::Keyboard;

    InputActionSet m_ui;
    InputAction* m_uiNavigate = nullptr;
    InputAction* m_uiSubmit = nullptr;
    InputAction* m_uiCancel = nullptr;
    InputAction* m_uiAnyButton = nullptr;
};

}  // namespace eng
