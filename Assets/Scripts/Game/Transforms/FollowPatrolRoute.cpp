#include "Game/Transforms/FollowPatrolRoute.h"

#include "Game/Transforms/MoverContext.h"
#include "Global/Core/GAssert.h"

ENG_REGISTER_COMPONENT(FollowPatrolRoute)

void FollowPatrolRoute::Describe(eng::Fields<FollowPatrolRoute>& f) {
    f.Field("m_gcPatrolRoute", &FollowPatrolRoute::m_gcPatrolRoute);
    f.Field("m_fMovementSpeed", &FollowPatrolRoute::m_fMovementSpeed, eng::Range(-1000, 1000));
    f.Field("m_iNodeOffset", &FollowPatrolRoute::m_iNodeOffset, eng::Range(0, 1000));
}

void FollowPatrolRoute::AimAt(int iIndex) {
    m_vEndPos = m_gcPatrolRoute->GetPatrolRoutePositionAtIndex(iIndex);
    m_vTraj = (m_vEndPos - transform().Position()).Normalized();
}

void FollowPatrolRoute::ResetRoute() {
    const PatrolRoute* route = m_gcPatrolRoute.Get();
    GAssert::Assert(route != nullptr && route->PointCount() > 0, "Patrol route missing or empty!", __LINE__, __func__,
                    "Assets/Scripts/Game/Transforms/FollowPatrolRoute");
    if (!route || route->PointCount() == 0) return;
    const int n = route->PointCount();
    m_iRouteIndex = m_iNodeOffset;
    transform().SetPosition(route->GetPatrolRoutePositionAtIndex(m_iRouteIndex));
    AimAt((m_iRouteIndex + 1) % n);
}

void FollowPatrolRoute::OnRoomEnter() {
    ResetRoute();
    m_bIsActive = true;
}

void FollowPatrolRoute::OnFrame() {
    const PatrolRoute* route = m_gcPatrolRoute.Get();
    if (!m_bIsActive || !route || route->PointCount() == 0) return;
    const int n = route->PointCount();
    const float step = m_fMovementSpeed * MoverContext::GameDelta();
    if (eng::Vec3::Distance(transform().Position(), m_vEndPos) <= step) {
        transform().SetPosition(m_vEndPos);
        m_iRouteIndex = (m_iRouteIndex + 1) % n;
        AimAt((m_iRouteIndex + 1) % n);
    }
    transform().SetPosition(transform().Position() + m_vTraj * step);
}
