#pragma once
// A polyline of quads (lasers, beams). Width and colour run linearly from the first point to
// the last. An optional glow draws a wider, faint additive band under the core.
//
// Scene fields: "points" ([[x, y(, z)], ...]), "useWorldSpace", "startWidth", "endWidth",
// "startColor", "endColor", "additive", "glowWidth", "glowColor", "sortingOrder".
#include <span>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Render/BlendMode.h"
#include "Engine/Render/RenderList.h"

namespace eng {

class LineRenderer : public Component, public RenderList<LineRenderer> {
public:
    LineRenderer() { points.reserve(8); }

    std::vector<Vec3> points;
    /// Points are world positions; otherwise they are in the object's space (moved, rotated and
    /// scaled with it).
    bool useWorldSpace = true;
    float startWidth = 0.02f, endWidth = 0.02f;  // world units
    Color startColor = Color::White(), endColor = Color::White();
    bool additive = false;
    /// Extra width on each side of the core drawn additively in `glowColor` (0: no glow).
    float glowWidth = 0;
    Color glowColor{1, 1, 1, 0.3f};
    /// Lines draw in ascending order among themselves.
    int sortingOrder = 0;

    int PositionCount() const { return static_cast<int>(points.size()); }
    /// Grows or shrinks the point list (new points at the origin).
    void SetPositionCount(int count);
    void SetPosition(int index, Vec3 p);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::span<const Vec3> ps);
    /// The point in world space, whatever `useWorldSpace` says.
    Vec3 WorldPoint(int index) const;

    BlendMode Blend() const { return additive ? BlendMode::Additive : BlendMode::Alpha; }

    static void Describe(Fields<LineRenderer>& f) {
        f.Field("points", &LineRenderer::points, eng::ListSize(0, 1000));
        f.Field("useWorldSpace", &LineRenderer::useWorldSpace);
        f.Field("startWidth", &LineRenderer::startWidth, Range(0, 100));
        f.Field("endWidth", &LineRenderer::endWidth, Range(0, 100));
        f.Field("startColor", &LineRenderer::startColor);
        f.Field("endColor", &LineRenderer::endColor);
        f.Field("additive", &LineRenderer::additive);
        f.Field("glowWidth", &LineRenderer::glowWidth, Range(0, 100));
        f.Field("glowColor", &LineRenderer::glowColor);
        f.Field("sortingOrder", &LineRenderer::sortingOrder);
    }
};

}  // namespace eng
