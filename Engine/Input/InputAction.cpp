/*
 * Turns the raw value in m_source into what readers see: a gated value, a pressed flag with its
 * previous state, and a navigation step with auto-repeat. Latch does this for a frame, while Prime
 * runs when listening starts or bindings change and decides how a control already held is treated.
 * The two share m_waitForRelease: while it is set, Latch reads zero until the source is no longer
 * actuated.
 */
#include "Engine/Input/InputAction.h"

#include <cmath>

#include "Engine/Input/InputActionSet.h"
#include "Engine/Input/InputRegistry.h"

namespace eng {

Vec2 ApplyRadialDeadZone(Vec2 v, float inner, float outer) {
    const float length = v.Length();
    if (length <= inner || length <= 1e-6f) return {};
    const float span = outer - inner;
    // With inner 0.125 and outer 0.925, a length of 0.525 becomes 0.4 / 0.8 = 0.5. A span near
    // zero jumps straight to full length rather than dividing by it.
    const float scaled = span > 1e-6f ? std::min(1.0f, (length - inner) / span) : 1.0f;
    return v * (scaled / length);
}

InputAction::InputAction(InputActionSet* set, std::string name, InputActionKind kind, int nameId)
    : m_set(set), m_name(std::move(name)), m_kind(kind), m_nameId(nameId) {}

InputAction& InputAction::AddBinding(InputControl control) { return AddBinding(InputBinding::Of(control)); }

InputAction& InputAction::AddBinding(const InputBinding& binding) {
    m_bindings.push_back(binding);
    BindingsChanged();
    return *this;
}

void InputAction::ClearBindings() {
    m_bindings.clear();
    BindingsChanged();
}

InputAction& InputAction::SetParts(InputAction* negX, InputAction* posX, InputAction* negY, InputAction* posY) {
    m_parts[0] = negX;
    m_parts[1] = posX;
    m_parts[2] = negY;
    m_parts[3] = posY;
    BindingsChanged();
    return *this;
}

InputAction& InputAction::SetDeadZone(float inner, float outer) {
    m_deadZoneInner = std::clamp(inner, 0.0f, 0.99f);
    // Keeps outer above inner: (0.5, 0.3) is stored as 0.5 and 0.51.
    m_deadZoneOuter = std::clamp(outer, m_deadZoneInner + 0.01f, 1.0f);
    return *this;
}

InputAction& InputAction::SetPressPoint(float value) {
    // The floor above zero keeps a control at rest from counting as pressed.
    m_pressPoint = std::clamp(value, 0.01f, 1.0f);
    return *this;
}

InputAction& InputAction::SetRepeatDelays(float first, float every) {
    m_repeatDelay = std::max(0.0f, first);
    m_repeatInterval = std::max(0.01f, every);
    return *this;
}

float InputAction::ReadValue() const { return m_kind == InputActionKind::Button ? m_value.x : m_value.Length(); }

bool InputAction::Actuated(Vec2 source) const {
    if (m_kind == InputActionKind::TwoAxis) return source.LengthSquared() > 0;
    // Hysteresis: once pressed, a wobbling analog control stays pressed down to 3/4.
    return source.x >= (m_pressed ? m_pressPoint * 0.75f : m_pressPoint);
}

// Buttons answer from m_pressed, not from v, so Latch must update that flag first. Two-axis values
// follow the longer axis, with ties going to x: (0.6, 0.6) gives (1, 0), and (0.3, -0.7) gives (0,
// -1).
InputStep InputAction::Quantise(Vec2 v) const {
    if (m_kind == InputActionKind::Button) return m_pressed ? InputStep{1, 0} : InputStep{};
    constexpr float kStepPoint = 0.5f;
    if (std::fabs(v.x) >= std::fabs(v.y)) {
        if (std::fabs(v.x) >= kStepPoint) return {v.x > 0 ? 1 : -1, 0};
    } else if (std::fabs(v.y) >= kStepPoint) {
        return {0, v.y > 0 ? 1 : -1};
    }
    return {};
}

void InputAction::Silence() {
    m_value = {};
    m_pressed = m_prevPressed = false;
    m_step = {};
    m_heldDirection = {};
}

void InputAction::Latch(float dt, bool setEnabled) {
    m_prevPressed = m_pressed;
    m_step = {};
    if (!setEnabled) {
        Silence();
        return;
    }
    Vec2 value = m_source;
    if (m_waitForRelease) {
        // Silence has cleared m_pressed, so a button's wait ends below the full press point, not
        // 3/4 of it. This frame still reads zero.
        if (!Actuated(value)) m_waitForRelease = false;
        value = {};
    }
    m_value = value;
    m_pressed = Actuated(value);

    const InputStep direction = Quantise(value);
    if (direction.IsZero()) {
        m_heldDirection = {};
    } else if (direction != m_heldDirection) {
        m_heldDirection = direction;
        m_step = direction;
        m_repeatTimer = m_repeatDelay;
    } else {
        m_repeatTimer -= dt;
        if (m_repeatTimer <= 0) {
            m_step = direction;
            // Adding the interval carries the overshoot on: a timer at -0.01 becomes 0.11 with the
            // default 0.12, which keeps the rate even.
            m_repeatTimer += m_repeatInterval;
            if (m_repeatTimer <= 0) m_repeatTimer = m_repeatInterval;  // a long stall: one step, not a burst
        }
    }
}

void InputAction::Prime() {
    if (!m_set->IsEnabled()) return;
    InputRegistry* system = m_set->System();
    if (!system) return;
    system->Resolve(*this);
    if (m_kind == InputActionKind::TwoAxis) {
        // A level reads at once; the step waits for a new direction.
        if (m_waitForRelease) return;
        m_value = m_source;
        m_pressed = m_prevPressed = Actuated(m_source);
        // Recording the held direction sends Latch to its repeat branch, so an unchanged direction
        // first steps when the repeat delay runs out.
        m_heldDirection = Quantise(m_source);
        m_step = {};
        m_repeatTimer = m_repeatDelay;
        return;
    }
    // A button already read as pressed stays so through a binding change.
    if (!m_pressed && Actuated(m_source)) m_waitForRelease = true;
}

void InputAction::BindingsChanged() { Prime(); }

bool InputAction::IsHeldNow() const {
    return m_pressed || !m_step.IsZero() || m_value.LengthSquared() > 0 || Actuated(m_source);
}

void InputAction::SpendIfHeld() {
    if (!m_set->IsEnabled() || !IsHeldNow()) return;
    Silence();
    m_waitForRelease = true;
}

void InputAction::ClearUntilRelease() {
    // With nothing held there is nothing to wait for: the very next press counts.
    const bool bHeld = m_waitForRelease || IsHeldNow();
    // Must follow the check above, since Silence wipes the state it reads.
    Silence();
    m_waitForRelease = bHeld;
}

}  // namespace eng
