/*
 * Turns SDL finger and mouse events into touch points and hands them out one frame at a time.
 * HandleEvent converts positions to reference pixels and passes each change to Apply, which also
 * takes replayed changes and edits the live slots or the mouse position. Latch then copies the
 * live slots into the frame snapshot and picks the pointer from it. The queries at the end read
 * only that snapshot, so a touch shows up in them after the next Latch.
 */
#include "Engine/Input/TouchInput.h"

namespace eng {

Vec2 TouchInput::ToReference(float windowX, float windowY) const {
    if (m_toReference) return m_toReference(windowX, windowY);
    return {windowX, windowY};  // no mapping installed: the window is the reference picture
}

Vec2 TouchInput::FingerToReference(const SDL_TouchFingerEvent& f) const {
    // Finger positions are 0..1 of the window; turn them into window pixels first so the same
    // letterbox mapping as the mouse applies.
    int w = 0, h = 0;
    if (SDL_Window* window = f.windowID ? SDL_GetWindowFromID(f.windowID) : nullptr) SDL_GetWindowSize(window, &w, &h);
    // No window id, or one SDL can't resolve, leaves the size at zero. The fraction then scales
    // straight to the picture, past the mapping: 0.5 across a 320-wide picture gives 160.
    if (w <= 0 || h <= 0)
        return {f.x * static_cast<float>(m_picture.width), f.y * static_cast<float>(m_picture.height)};
    return ToReference(f.x * static_cast<float>(w), f.y * static_cast<float>(h));
}

void TouchInput::HandleEvent(const SDL_Event& e) {
    using Kind = TouchEvent::Kind;
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's echo of the mouse
            // SDL finger 0 becomes 1, which keeps it apart from kMouseId, 0.
            const int64_t id = static_cast<int64_t>(e.tfinger.fingerId) + 1;
            const Kind kind = e.type == SDL_FINGERDOWN     ? Kind::FingerDown
                              : e.type == SDL_FINGERMOTION ? Kind::Move
                                                           : Kind::Up;
            Apply({kind, id, FingerToReference(e.tfinger)});
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;  // SDL's echo of a finger
            const Vec2 p = ToReference(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // Sent before the button check, so a right click still updates the mouse position
            // though it makes no touch point.
            Apply({Kind::MouseAt, kMouseId, p});
            if (e.button.button != SDL_BUTTON_LEFT) return;
            Apply({e.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up, kMouseId, p});
            return;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            const Vec2 p = ToReference(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            Apply({Kind::MouseAt, kMouseId, p});
            // While the left button is up the mouse has no live slot to move, and Move then
            // changes nothing.
            Apply({Kind::Move, kMouseId, p});
            return;
        }
        default: return;
    }
}

void TouchInput::Apply(const TouchEvent& e) {
    if (m_observer) m_observer(e);
    switch (e.kind) {
        case TouchEvent::Kind::FingerDown:
            m_fingerSeen = true;
            Down(e.id, e.position);
            break;
        case TouchEvent::Kind::Down: Down(e.id, e.position); break;
        case TouchEvent::Kind::Move: Move(e.id, e.position); break;
        case TouchEvent::Kind::Up: Up(e.id, e.position); break;
        case TouchEvent::Kind::MouseAt:
            m_mouse = e.position;
            m_hasMouse = true;
            break;
        case TouchEvent::Kind::ReleaseAll: ReleaseAllNow(); break;
    }
}

void TouchInput::Down(int64_t id, Vec2 p) {
    Live* slot = nullptr;
    for (Live& l : m_live) {
        if (l.used && l.point.id == id) {
            slot = &l;
            break;
        }  // a down without its up: restart
        // Keeps the first free slot but scans on, because a later slot may already hold this id.
        // With slot 0 free and id 5 in slot 1, id 5 restarts in slot 1 and doesn't fill two slots.
        if (!slot && !l.used) slot = &l;
    }
    if (!slot) return;  // more fingers than we track
    slot->used = true;
    slot->lifted = false;
    slot->point = TouchPoint{id, p, p, true, false};
}

void TouchInput::Move(int64_t id, Vec2 p) {
    for (Live& l : m_live)
        if (l.used && !l.lifted && l.point.id == id) l.point.position = p;
}

void TouchInput::Up(int64_t id, Vec2 p) {
    for (Live& l : m_live) {
        if (l.used && !l.lifted && l.point.id == id) {
            l.point.position = p;
            l.point.wentUp = true;
            // The slot stays used until Latch has copied it, or the lift would not reach a
            // snapshot.
            l.lifted = true;
        }
    }
}

void TouchInput::Latch() {
    m_frameCount = 0;
    for (Live& l : m_live) {
        if (!l.used) continue;
        m_frame[m_frameCount++] = l.point;
        // Cleared after the copy, so a press is reported in one snapshot even if the finger stays
        // down.
        l.point.wentDown = false;
        if (l.lifted) l = Live{};
    }
    UpdatePointer();
}

void TouchInput::UpdatePointer() {
    // Keep following the same point while it lasts, so a second finger does not steal a drag.
    const TouchPoint* followed = m_pointerId >= 0 ? Find(m_pointerId) : nullptr;
    if (!followed && m_frameCount > 0) followed = &m_frame[0];
    if (followed) {
        m_pointerId = followed->id;
        m_pointer = {true, followed->position, followed->wentDown, followed->wentUp, !followed->wentUp};
        // Dropping the id lets the next latch pick another point that is still down.
        if (followed->wentUp) m_pointerId = -1;
        return;
    }
    m_pointerId = -1;
    m_pointer = {m_hasMouse, m_mouse, false, false, false};
}

void TouchInput::ReleaseAll() { Apply({TouchEvent::Kind::ReleaseAll, 0, {}}); }

void TouchInput::ReleaseAllNow() {
    for (Live& l : m_live)
        if (l.used && !l.lifted) {
            l.point.wentUp = true;
            l.lifted = true;
        }
}

// The result points into m_frame, whose entries the next Latch overwrites, so don't keep it across
// frames.
const TouchPoint* TouchInput::Find(int64_t id) const {
    for (const TouchPoint& p : Points())
        if (p.id == id) return &p;
    return nullptr;
}

bool TouchInput::PressedInside(const Rect& r) const {
    for (const TouchPoint& p : Points())
        if (p.wentDown && r.Contains(p.startPosition)) return true;
    return false;
}

bool TouchInput::HeldInside(const Rect& r) const {
    for (const TouchPoint& p : Points())
        if (!p.wentUp && r.Contains(p.position)) return true;
    return false;
}

bool TouchInput::TappedInside(const Rect& r) const {
    for (const TouchPoint& p : Points())
        if (p.wentUp && r.Contains(p.startPosition) && r.Contains(p.position)) return true;
    return false;
}

}  // namespace eng
