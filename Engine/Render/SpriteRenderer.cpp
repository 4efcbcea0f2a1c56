#include "Engine/Render/SpriteRenderer.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Render/RenderAssets.h"

namespace eng {

bool SpriteRenderer::SetSprite(std::string_view name) {
    sprite = RenderAssets::Shared().GetSprite(name);
    return sprite != nullptr;
}

float SpriteRenderer::DrawZ() const { return (gameObject() ? gameObject()->transform().Position().z : 0.0f) + zOffset; }

bool SpriteRenderer::IsVisible() const { return sprite && sprite->texture && color.a > 0 && IsActiveAndEnabled(); }

bool SpriteRenderer::WorldCorners(Vec2 out[4]) const {
    Pose pose;
    if (!WorldPose(pose)) return false;
    for (int i = 0; i < 4; ++i) out[i] = pose.corners[i];
    return true;
}

bool SpriteRenderer::WorldPose(Pose& out) const {
    if (!sprite || !gameObject()) return false;
    // The pivot and the sprite's two local axes go up the hierarchy together, so the four
    // corners cost one walk instead of four.
    Vec3 pivot{}, side{1, 0, 0}, up{0, 1, 0};
    for (const GameObject* o = gameObject(); o; o = o->transform().Parent()) {
        const Transform& t = o->transform();
        pivot = Vec3::Scale(t.localScale, pivot), side = Vec3::Scale(t.localScale, side);
        up = Vec3::Scale(t.localScale, up);
        // Most objects are not turned, and turning by no angle changes no value (at most the sign
        // of a zero), so it is skipped.
        if (const Quat& q = t.localRotation; q.x != 0 || q.y != 0 || q.z != 0) {
            pivot = q.Rotate(pivot), side = q.Rotate(side), up = q.Rotate(up);
        }
        pivot = t.localPosition + pivot;
    }
    const Vec2 size = sprite->WorldSize();
    const float left = -sprite->pivot.x * size.x, bottom = -sprite->pivot.y * size.y;
    const Vec2 local[4] = {
        {left, bottom}, {left + size.x, bottom}, {left + size.x, bottom + size.y}, {left, bottom + size.y}};
    for (int i = 0; i < 4; ++i) {
        // Flipping mirrors about the pivot, as sprites turn around where they stand.
        const Vec2 p{flipX ? -local[i].x : local[i].x, flipY ? -local[i].y : local[i].y};
        out.corners[i] = pivot.xy() + side.xy() * p.x + up.xy() * p.y;
    }
    out.z = pivot.z + zOffset;
    return true;
}

ENG_REGISTER_COMPONENT(SpriteRenderer)

}  // namespace eng
