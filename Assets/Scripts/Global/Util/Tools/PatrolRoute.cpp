#include "Global/Util/Tools/PatrolRoute.h"

#include "Global/Core/GAssert.h"

ENG_REGISTER_COMPONENT(PatrolRoute)

eng::Vec3 PatrolRoute::GetPatrolRoutePositionAtIndex(int iIndex) const {
    const bool inRange = iIndex >= 0 && iIndex < PointCount();
    GAssert::Assert(inRange, "Index out of bounds!", __LINE__, __func__,
                    "Assets/Scripts/Global/Util/Tools/PatrolRoute");
    return transform().Position() + (inRange ? m_aPoints[static_cast<size_t>(iIndex)] : eng::Vec3{});
}
