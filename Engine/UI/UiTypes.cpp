/*
 * Draws a frame as four FillRect bars that never overlap, so a translucent color is not blended
 * twice at the corners.
 */
#include "Engine/UI/UiTypes.h"

#include <algorithm>

namespace eng {

void UiPainter::OutlineRect(const Rect& r, Color color, float t) {
    if (t <= 0 || r.w <= 0 || r.h <= 0) return;
    t = std::min({t, r.w * 0.5f, r.h * 0.5f});
    FillRect({r.x, r.y, r.w, t}, color);
    FillRect({r.x, r.y + r.h - t, r.w, t}, color);
    FillRect({r.x, r.y + t, t, r.h - 2 * t}, color);
    FillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, color);
}

}  // namespace eng
