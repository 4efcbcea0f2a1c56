#pragma once
// Draws one sprite at its object's world position, rotation and scale. Draw order: farther z
// first (the object's world z plus `zOffset`; larger z is farther from the viewer), then
// ascending `sortingOrder`, then creation order.
//
// Scene fields: "sprite" (asset name), "color", "flipX", "flipY", "sortingOrder", "zOffset",
// "additive".
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Render/BlendMode.h"
#include "Engine/Render/RenderList.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteField.h"

namespace eng {

class SpriteRenderer : public Component, public RenderList<SpriteRenderer> {
public:
    const Sprite* sprite = nullptr;
    /// Tint; alpha fades the sprite.
    Color color = Color::White();
    bool flipX = false, flipY = false;
    int sortingOrder = 0;
    float zOffset = 0;
    /// Adds light instead of covering (glows, muzzle flashes).
    bool additive = false;

    const Sprite* GetSprite() const { return sprite; }
    void SetSprite(const Sprite* s) { sprite = s; }
    /// By asset name through RenderAssets::Shared(); false (and no sprite) when it does not exist.
    bool SetSprite(std::string_view name);
    void SetColor(Color c) { color = c; }
    void SetAlpha(float a) { color.a = a; }

    float DrawZ() const;
    BlendMode Blend() const { return additive ? BlendMode::Additive : BlendMode::Alpha; }
    /// Live, has a drawable sprite and is not fully transparent.
    bool IsVisible() const;
    /// World-space corners (lower-left, lower-right, upper-right, upper-left) of the sprite as
    /// drawn now. False without a sprite.
    bool WorldCorners(Vec2 out[4]) const;

    /// Everything drawing needs from the transform, from one walk up the hierarchy.
    struct Pose {
        float z = 0;      // DrawZ()
        Vec2 corners[4];  // as WorldCorners
    };
    bool WorldPose(Pose& out) const;

    static void Describe(Fields<SpriteRenderer>& f) {
        f.Field("sprite", &SpriteRenderer::sprite);
        f.Field("color", &SpriteRenderer::color);
        f.Field("flipX", &SpriteRenderer::flipX);
        f.Field("flipY", &SpriteRenderer::flipY);
        f.Field("sortingOrder", &SpriteRenderer::sortingOrder);
        f.Field("zOffset", &SpriteRenderer::zOffset, Range(-1000, 1000));
        f.Field("additive", &SpriteRenderer::additive);
    }
};

}  // namespace eng
