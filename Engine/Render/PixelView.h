#pragma once
// How world units map onto the reference picture: y up in the world, y down in pixels, the view
// centre at the middle of the picture. Draw lists convert everything through one of these.
#include "Engine/Core/Math.h"
#include "Engine/Core/PictureSize.h"

namespace eng {

struct PixelView {
    float pixelsPerUnit = 100.0f;
    Vec2 centre;  // world point at the middle of the picture
    int width = PictureSize{}.width, height = PictureSize{}.height;

    Vec2 ToPixels(Vec2 world) const {
        return {(world.x - centre.x) * pixelsPerUnit + width * 0.5f,
                height * 0.5f - (world.y - centre.y) * pixelsPerUnit};
    }
    Vec2 ToWorld(Vec2 pixels) const {
        return {(pixels.x - width * 0.5f) / pixelsPerUnit + centre.x,
                (height * 0.5f - pixels.y) / pixelsPerUnit + centre.y};
    }
};

}  // namespace eng
