/*
 * Drives a two-axis value from one finger and keeps hold of that finger by id between frames. Each
 * Update either follows the held finger or looks for a new press in the region, then recomputes
 * the value from the finger's distance to the origin. A lift, a vanished finger or disabling the
 * stick all end in Release, which zeroes the value.
 */
#include "Engine/Input/VirtualStick.h"

#include "Engine/Input/InputRegistry.h"

namespace eng {

VirtualStick::VirtualStick() : VirtualStick(InputRegistry::Current()) {}

VirtualStick::VirtualStick(InputRegistry* system) : m_system(system) {
    if (m_system) m_system->AddStick(this);
}

VirtualStick::~VirtualStick() {
    if (m_system) m_system->RemoveStick(this);
}

void VirtualStick::SetTargetStick(PadStick stick) {
    m_targetsStick = true;
    m_stick = stick;
}

void VirtualStick::SetTargetAction(std::string_view actionName) {
    m_targetsStick = false;
    m_actionName = std::string(actionName);
    m_actionId = m_system ? m_system->InternName(actionName) : -1;
}

void VirtualStick::SetEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) Release();
}

void VirtualStick::Release() {
    m_finger = -1;
    m_value = {};
    m_origin = m_centre;
    m_fingerPosition = m_centre;
}

Vec2 VirtualStick::KnobPosition() const {
    if (!IsHeld()) return m_origin;
    // The knob stays on the ring when the finger goes further.
    return m_origin + Vec2{m_value.x, -m_value.y} * m_radius;
}

void VirtualStick::Update(std::span<const TouchPoint> touches, std::span<VirtualStick* const> others) {
    if (!m_enabled) {
        Release();
        return;
    }
    const TouchPoint* finger = nullptr;
    if (IsHeld()) {
        for (const TouchPoint& t : touches)
            if (t.id == m_finger) finger = &t;
        if (!finger || finger->wentUp) {
            Release();
            return;
        }
    } else {
        // Picks up a centre that was moved while the stick was idle.
        m_origin = m_centre;
        for (const TouchPoint& t : touches) {
            // A tap that began and ended within one frame is skipped, since its finger is already
            // gone.
            if (!t.wentDown || t.wentUp || !m_region.Contains(t.startPosition)) continue;
            bool taken = false;
            for (VirtualStick* other : others)
                if (other != this && other->m_enabled && other->m_finger == t.id) taken = true;
            if (taken) continue;
            finger = &t;
            m_finger = t.id;
            m_origin = m_floating ? t.startPosition : m_centre;
            break;
        }
        if (!finger) {
            m_value = {};
            return;
        }
    }
    m_fingerPosition = finger->position;
    // With radius 24, a finger 12 right of the origin gives (0.5, 0) and one 48 right gives (2,
    // 0), cut to (1, 0) below. SetRadius keeps the divisor at 0.01 or more.
    Vec2 offset = (m_fingerPosition - m_origin) / m_radius;
    offset.y = -offset.y;  // screen y grows down; the stick's up is +y
    if (offset.LengthSquared() > 1.0f) offset = offset.Normalized();
    m_value = offset;
}

}  // namespace eng
