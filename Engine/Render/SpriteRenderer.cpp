#include "Engine/Render/SpriteRenderer.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/RenderAssets.h"

namespace eng {

bool SpriteRenderer::SetSprite(std::string_view name) {
    sprite = RenderAssets::Shared().GetSprite(name);
    return sprite != nullptr;
}

float SpriteRenderer::DrawZ() const {
    return (gameObject() ? gameObject()->transform().Position().z : 0.0f) + zOffset;
}

bool SpriteRenderer::IsVisible() const {
    return sprite && sprite->texture && color.a > 0 && IsActiveAndEnabled();
}

bool SpriteRenderer::WorldCorners(Vec2 out[4]) const {
    if (!sprite || !gameObject()) return false;
    const Transform& t = gameObject()->transform();
    const Vec2 size = sprite->WorldSize();
    const float left = -sprite->pivot.x * size.x, bottom = -sprite->pivot.y * size.y;
    const Vec2 local[4] = {{left, bottom}, {left + size.x, bottom}, {left + size.x, bottom + size.y}, {left, bottom + size.y}};
    for (int i = 0; i < 4; ++i) {
        // Flipping mirrors about the pivot, as sprites turn around where they stand.
        Vec2 p{flipX ? -local[i].x : local[i].x, flipY ? -local[i].y : local[i].y};
        out[i] = t.TransformPoint(Vec3{p, 0}).xy();
    }
    return true;
}

ENG_REGISTER_COMPONENT(SpriteRenderer)

}  // namespace eng
