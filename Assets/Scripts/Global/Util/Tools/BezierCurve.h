#pragma once
// A cubic Bezier path of four control points in the curve object's own space.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class BezierCurve : public eng::Component {
public:
    std::vector<eng::Vec3> points{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};

    /// The world point at t (clamped to 0..1). With fewer than four points its object's own
    /// position is returned (reported once).
    eng::Vec3 GetPoint(float t) const;
    void Reset() { points = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}; }

    static void Describe(eng::Fields<BezierCurve>& f) {
        f.Field("points", &BezierCurve::points, eng::Range(-10000, 10000));
    }

private:
    mutable bool m_bReported = false;
};
