#pragma once
// A named action of an action set: a button (0..1, pressed past its press point) or a
// two-axis value (a stick, a WASD composite, or four button actions of the same set).
//
// Reads are per rendered frame: the input system latches every action once at the start of
// the frame, so every reader of a frame sees the same IsPressed / WasPressedThisFrame.
//
// Three rules keep presses honest:
//  - An action never reports a press of a control that was already held when it started
//    listening (its set was created or enabled, or the binding added): that control is
//    ignored until it is released. Two-axis values are levels, not presses, so they read at
//    once; only their navigation step waits for a new direction.
//  - ClearUntilRelease() drops the current state and ignores the action until its controls
//    are released (a menu that consumed a press).
//  - When another screen takes the player's input (InputSystem::ScreenChanged), every action
//    held or pressed at that moment, two-axis ones too, reads as released, with no release
//    reported, until its controls are let go: a press acts only on the screen that showed
//    when it was made.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Input/InputControl.h"

namespace eng {

class InputActionSet;
class InputSystem;

enum class InputActionKind : uint8_t { Button, TwoAxis };

/// One navigation step: -1, 0 or +1 per axis, at most one axis non-zero (+y is up).
struct InputStep {
    int x = 0, y = 0;
    constexpr bool IsZero() const { return x == 0 && y == 0; }
    constexpr bool operator==(const InputStep&) const = default;
};

/// Radial dead zone: lengths up to `inner` read 0, lengths from `outer` read 1, linear
/// between; the direction is kept.
Vec2 ApplyRadialDeadZone(Vec2 v, float inner, float outer);

class InputAction {
public:
    static constexpr float kDefaultDeadZoneInner = 0.125f;
    static constexpr float kDefaultDeadZoneOuter = 0.925f;
    static constexpr float kDefaultPressPoint = 0.5f;
    static constexpr float kDefaultRepeatDelay = 0.4f;
    static constexpr float kDefaultRepeatInterval = 0.12f;

    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return m_name; }
    InputActionKind Kind() const { return m_kind; }
    InputActionSet& Set() const { return *m_set; }

    // ---- bindings ----------------------------------------------------------------------------
    InputAction& AddBinding(InputControl control);
    InputAction& AddBinding(const InputBinding& binding);
    void ClearBindings();
    const std::vector<InputBinding>& Bindings() const { return m_bindings; }
    /// A two-axis action read from four button actions of the same set (their values before
    /// their own clear-until-release): x = posX - negX, y = posY - negY.
    InputAction& SetParts(InputAction* negX, InputAction* posX, InputAction* negY, InputAction* posY);

    // ---- tuning ------------------------------------------------------------------------------
    /// Two-axis actions: the radial dead zone (see ApplyRadialDeadZone).
    InputAction& SetDeadZone(float inner, float outer = 1.0f);
    /// Buttons: pressed at or above this value, released again below 3/4 of it.
    InputAction& SetPressPoint(float value);
    /// Auto-repeat while held: first after `first` seconds, then every `every` seconds.
    InputAction& SetRepeatDelays(float first, float every);
    float DeadZoneInner() const { return m_deadZoneInner; }
    float DeadZoneOuter() const { return m_deadZoneOuter; }

    // ---- state of this frame -----------------------------------------------------------------
    bool IsPressed() const { return m_pressed; }
    bool WasPressedThisFrame() const { return m_pressed && !m_prevPressed; }
    bool WasReleasedThisFrame() const { return !m_pressed && m_prevPressed; }
    bool HasChangedThisFrame() const { return m_pressed != m_prevPressed; }
    /// The press itself, then each auto-repeat while held.
    bool WasRepeatedThisFrame() const { return !m_step.IsZero(); }
    /// Buttons 0..1; two-axis actions their length.
    float ReadValue() const;
    /// Two-axis value after the dead zone (+y up), length up to 1; buttons (value, 0).
    Vec2 ReadVector2() const { return m_value; }
    /// Two-axis actions: the direction stepped this frame (a newly pushed direction, then
    /// auto-repeat while held). Buttons step (1, 0) when they press or repeat.
    InputStep StepThisFrame() const { return m_step; }

    void ClearUntilRelease();
    bool IsWaitingForRelease() const { return m_waitForRelease; }

private:
    friend class InputActionSet;
    friend class InputSystem;
    InputAction(InputActionSet* set, std::string name, InputActionKind kind, int nameId);

    bool Actuated(Vec2 source) const;
    InputStep Quantise(Vec2 value) const;
    /// The frame's latch, from m_source.
    void Latch(float dt, bool setEnabled);
    /// Starts listening now: what is held now is not a fresh press.
    void Prime();
    void Silence();  // reads as nothing, without a release
    /// Held or pressed now: silenced until released (a screen change).
    void SpendIfHeld();
    bool IsHeldNow() const;
    void BindingsChanged();

    InputActionSet* m_set;
    std::string m_name;
    InputActionKind m_kind;
    int m_nameId;
    std::vector<InputBinding> m_bindings;
    InputAction* m_parts[4] = {nullptr, nullptr, nullptr, nullptr};

    float m_deadZoneInner = kDefaultDeadZoneInner;
    float m_deadZoneOuter = kDefaultDeadZoneOuter;
    float m_pressPoint = kDefaultPressPoint;
    float m_repeatDelay = kDefaultRepeatDelay;
    float m_repeatInterval = kDefaultRepeatInterval;

    Vec2 m_source{};  // what the controls (or a script) say, before gating
    Vec2 m_value{};   // what readers see
    bool m_pressed = false;
    bool m_prevPressed = false;
    bool m_waitForRelease = false;
    InputStep m_heldDirection{};
    InputStep m_step{};
    float m_repeatTimer = 0;
};

}  // namespace eng
