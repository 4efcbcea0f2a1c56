#pragma once
// Walks a closed PatrolRoute at a constant speed of game-clock units per second, starting at
// point m_iNodeOffset; after the last point it heads back to point 0. Keeps walking while
// the ship is dead.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Global/Core/Types.h"
#include "Global/Util/Tools/PatrolRoute.h"

class FollowPatrolRoute : public eng::Component, public IRoom_EnemyObject {
public:
    eng::Ref<PatrolRoute> m_gcPatrolRoute;
    float m_fMovementSpeed = 1.0f;
    int m_iNodeOffset = 0;
    eng::Vec3 m_vEndPos{};
    eng::Vec3 m_vTraj{};
    bool m_bIsActive = false;
    int m_iRouteIndex = 0;

    void OnFrame() override;

    void OnRoomEnter() override;
    void OnRoomExit() override { m_bIsActive = false; }
    void OnPlayerHasDied() override {}
    void OnPlayerRespawn() override {}
    void OnReset() override { ResetRoute(); }

    /// Back to point m_iNodeOffset, aiming at the point after it.
    void ResetRoute();

    static void Describe(eng::Fields<FollowPatrolRoute>& f);

private:
    void AimAt(int iIndex);
};
