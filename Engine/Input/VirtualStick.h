#pragma once
// An on-screen stick: a finger that goes down inside its region drives a two-axis value
// until it lifts (wherever it wanders meanwhile). The value feeds either a gamepad stick (so
// every binding to that stick, halves included, hears it, as a pad's stick would) or a named
// two-axis action directly. The input system updates registered sticks at the start of each
// frame, before the actions are latched, so a touch and a key move the same action in the
// same frame.
//
// Positions are reference pixels (origin top-left, +y down); the value is +y up.
// Static sticks measure from their fixed centre; floating ones recentre under the finger
// where it first touched. Non-functional mode (a settings preview) follows the finger for
// display but feeds nothing.
#include <span>
#include <string>
#include <string_view>

#include "Engine/Core/Math.h"
#include "Engine/Input/InputControl.h"
#include "Engine/Input/TouchInput.h"

namespace eng {

class InputRegistry;

class VirtualStick {
public:
    /// Registers with the current input system (if any).
    VirtualStick();
    explicit VirtualStick(InputRegistry* system);
    ~VirtualStick();
    VirtualStick(const VirtualStick&) = delete;
    VirtualStick& operator=(const VirtualStick&) = delete;

    void SetRegion(const Rect& region) { m_region = region; }
    const Rect& Region() const { return m_region; }
    /// The resting centre (and the origin of a static stick).
    void SetCentre(Vec2 centre) { m_centre = centre; }
    Vec2 Centre() const { return m_centre; }
    /// Finger distance in reference pixels for full deflection.
    void SetRadius(float radius) { m_radius = radius > 0.01f ? radius : 0.01f; }
    float Radius() const { return m_radius; }
    void SetFloating(bool floating) { m_floating = floating; }
    bool IsFloating() const { return m_floating; }

    /// Acts as this gamepad stick (the default: the left stick).
    void SetTargetStick(PadStick stick);
    /// Feeds this two-axis action (every set's action of that name) instead.
    void SetTargetAction(std::string_view actionName);
    bool TargetsStick() const { return m_targetsStick; }
    PadStick TargetStick() const { return m_stick; }
    const std::string& TargetAction() const { return m_actionName; }

    /// A disabled stick lets go of its finger and reads nothing.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_enabled; }
    void SetNonFunctional(bool on) { m_nonFunctional = on; }
    bool IsNonFunctional() const { return m_nonFunctional; }

    bool IsHeld() const { return m_finger >= 0; }
    /// +y up, length up to 1; zero when not held.
    Vec2 Value() const { return m_value; }
    /// Where the knob's ring is (the centre, or the first touch when floating) and the knob.
    Vec2 OriginPosition() const { return m_origin; }
    Vec2 KnobPosition() const;
    /// What this stick feeds this frame (zero when not held or non-functional).
    Vec2 Output() const { return m_enabled && !m_nonFunctional ? m_value : Vec2{}; }
    int64_t FingerId() const { return m_finger; }

    /// One frame of touches. `others` are the sticks whose fingers this one must not take.
    void Update(std::span<const TouchPoint> touches, std::span<VirtualStick* const> others);

private:
    friend class InputSystem;
    void Release();

    InputRegistry* m_system = nullptr;
    Rect m_region{};
    Vec2 m_centre{};
    float m_radius = 24.0f;
    bool m_floating = false;
    bool m_enabled = true;
    bool m_nonFunctional = false;
    bool m_targetsStick = true;
    PadStick m_stick = PadStick::Left;
    std::string m_actionName;
    int m_actionId = -1;

    int64_t m_finger = -1;
    Vec2 m_origin{};
    Vec2 m_fingerPosition{};
    Vec2 m_value{};
};

}  // namespace eng
