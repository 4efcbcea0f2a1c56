#pragma once
// A quadratic Bezier path of three control points in the curve object's own space.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class Curve : public eng::Component {
public:
    std::vector<eng::Vec3> points{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};

    /// The world point at t (clamped to 0..1). A curve with fewer than three points is bad
    /// data: its object's own position is returned (reported once).
    eng::Vec3 GetPoint(float t) const;
    /// Back to the three default points.
    void Reset() { points = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}; }

    static void Describe(eng::Fields<Curve>& f) { f.Field("points", &Curve::points, eng::Range(-10000, 10000)); }

private:
    mutable bool m_bReported = false;
};
