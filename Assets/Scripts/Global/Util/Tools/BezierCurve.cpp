#include "Global/Util/Tools/BezierCurve.h"

#include "Global/Core/GAssert.h"
#include "Global/Core/MathUtil.h"

ENG_REGISTER_COMPONENT(BezierCurve)

eng::Vec3 BezierCurve::GetPoint(float t) const {
    if (points.size() < 4) {
        if (!m_bReported)
            GAssert::Assert(false, "Bezier curve needs four points!", __LINE__, __func__,
                            "Assets/Scripts/Global/Util/Tools/BezierCurve");
        m_bReported = true;
        return transform().Position();
    }
    return transform().TransformPoint(MathUtil::GetBezierCurvePoint(points[0], points[1], points[2], points[3], t));
}
