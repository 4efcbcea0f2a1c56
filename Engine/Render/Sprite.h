#pragma once
// A sprite: a named rectangle of a texture with a pivot and a pixels-per-unit scale. Sprites
// are owned by the asset library (or whoever made them) and handed around as const pointers.
#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Render/Texture.h"

namespace eng {

/// Integer rectangle in texture pixels, top-left origin, y down (as in the image file).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

struct Sprite {
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    std::string name;
    const Texture* texture = nullptr;
    PixelRect rect;
    /// Where the sprite's position sits inside the rect, as a fraction of its size measured
    /// from the rect's lower-left corner: (0.5, 0.5) is the centre, (0, 0) the bottom-left.
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = kDefaultPixelsPerUnit;

    /// Size in world units (a 16 x 16 sprite at 100 pixels per unit is 0.16 x 0.16).
    Vec2 WorldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }

    /// Pixel of the sprite counted from its lower-left corner: column j to the right, row i up.
    /// This is the order the pixel shatter walks the picture in.
    Rgba8 PixelFromBottomLeft(int j, int i) const {
        if (!texture || j < 0 || i < 0 || j >= rect.w || i >= rect.h) return {};
        return texture->GetPixel(rect.x + j, rect.y + rect.h - 1 - i);
    }
};

}  // namespace eng
