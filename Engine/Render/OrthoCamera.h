#pragma once
// The orthographic 2D camera: a world position at the middle of the picture, a view of the
// picture's size at 100 pixels per world unit, and an extra offset that screen shake drives
// without touching the position.
#include "Engine/Core/Math.h"
#include "Engine/Core/PictureSize.h"
#include "Engine/Render/PixelView.h"

namespace eng {

class OrthoCamera {
public:
    static constexpr float kPixelsPerUnit = 100.0f;

    Vec2 position;
    Vec2 shakeOffset;
    Color background = Color::Black();
    int pixelWidth = PictureSize{}.width, pixelHeight = PictureSize{}.height;  // the renderer's picture
    /// Round the view centre to whole pixels so that pixel art never shimmers while the camera
    /// glides.
    bool snapToPixels = true;

    Vec2 ViewSize() const { return {pixelWidth / kPixelsPerUnit, pixelHeight / kPixelsPerUnit}; }
    /// The world rectangle in view (lower-left corner, size), shake included.
    Rect ViewRect() const {
        Vec2 c = View().centre, s = ViewSize();
        return {c.x - s.x * 0.5f, c.y - s.y * 0.5f, s.x, s.y};
    }
    PixelView View() const {
        Vec2 c = position + shakeOffset;
        if (snapToPixels)
            c = {std::round(c.x * kPixelsPerUnit) / kPixelsPerUnit, std::round(c.y * kPixelsPerUnit) / kPixelsPerUnit};
        return {kPixelsPerUnit, c, pixelWidth, pixelHeight};
    }
    Vec2 WorldToPixels(Vec2 world) const { return View().ToPixels(world); }
    Vec2 PixelsToWorld(Vec2 pixels) const { return View().ToWorld(pixels); }
};

}  // namespace eng
