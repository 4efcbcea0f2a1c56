#include "Engine/Render/LineRenderer.h"

#include "Engine/Core/GameObject.h"

namespace eng {

void LineRenderer::SetPositionCount(int count) { points.resize(static_cast<size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vec3 p) {
    if (index >= 0 && index < PositionCount()) points[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? points[static_cast<size_t>(index)] : Vec3{};
}

void LineRenderer::SetPositions(std::span<const Vec3> ps) { points.assign(ps.begin(), ps.end()); }

Vec3 LineRenderer::WorldPoint(int index) const {
    Vec3 p = GetPosition(index);
    if (useWorldSpace || !gameObject()) return p;
    return gameObject()->transform().TransformPoint(p);
}

ENG_REGISTER_COMPONENT(LineRenderer)

}  // namespace eng
