#pragma once
// A closed patrol route: points relative to the route object's position, walked in order
// and back to the first.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class PatrolRoute : public eng::Component {
public:
    std::vector<eng::Vec3> m_aPoints;

    int PointCount() const { return static_cast<int>(m_aPoints.size()); }
    /// The route object's world position plus point iIndex. An index outside the route is
    /// reported ("Index out of bounds!") and reads as the route object's own position.
    eng::Vec3 GetPatrolRoutePositionAtIndex(int iIndex) const;

    static void Describe(eng::Fields<PatrolRoute>& f) {
        f.Field("m_aPoints", &PatrolRoute::m_aPoints, eng::Range(-10000, 10000));
    }
};
