#include "Global/Util/Tools/Curve.h"

#include "Global/Core/GAssert.h"
#include "Global/Core/MathUtil.h"

ENG_REGISTER_COMPONENT(Curve)

eng::Vec3 Curve::GetPoint(float t) const {
    if (points.size() < 3) {
        if (!m_bReported)
            GAssert::Assert(false, "Curve needs three points!", __LINE__, __func__,
                            "Assets/Scripts/Global/Util/Tools/Curve");
        m_bReported = true;
        return transform().Position();
    }
    return transform().TransformPoint(MathUtil::GetCurvePoint(points[0], points[1], points[2], t));
}
