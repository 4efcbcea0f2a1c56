#include "Engine/UI/InputUiSource.h"

#include "Engine/Input/InputSystem.h"

namespace eng {

void InputUiSource::Poll(UiInputFrame& out) {
    out = {};
    InputStep step = m_input.UiNavigate().StepThisFrame();
    out.navigateX = step.x;
    out.navigateY = step.y;
    out.submit = m_input.UiSubmit().WasPressedThisFrame();
    out.cancel = m_input.UiCancel().WasPressedThisFrame();

    const TouchInput& touch = m_input.Touch();
    const TouchPoint* p = m_tracking ? touch.Find(m_trackedId) : nullptr;
    if (!p) {
        m_tracking = false;
        for (const TouchPoint& t : touch.Points())
            if (t.wentDown) {
                p = &t;
                break;
            }
    }
    if (p) {
        out.pointerActive = true;
        out.pointer = p->position;
        out.pointerDown = p->wentDown;
        out.pointerUp = p->wentUp;
        out.pointerHeld = !p->wentUp;
        m_tracking = !p->wentUp;
        m_trackedId = p->id;
    } else if (touch.HasMousePosition()) {
        out.pointerActive = true;  // a mouse with no button down: hover only
        out.pointer = touch.MousePosition();
    }
}

}  // namespace eng
