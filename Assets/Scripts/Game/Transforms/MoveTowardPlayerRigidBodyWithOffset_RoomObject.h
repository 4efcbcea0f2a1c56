#pragma once
// The room's version of the offset pursuit: sets itself up on room entry instead of at
// start, and stands where it is while its room is not active.
#include "Game/Transforms/MoveTowardPlayerRigidBodyWithOffset.h"
#include "Global/Core/Types.h"

class MoveTowardPlayerRigidBodyWithOffset_RoomObject : public MoveTowardPlayerRigidBodyWithOffset,
                                                       public IRoom_EnemyObject {
public:
    bool m_bIsActive = false;

    void OnStart() override {}
    void OnFixedStep() override;

    void OnRoomEnter() override;
    void OnRoomExit() override { m_bIsActive = false; }
    /// The step itself waits while the ship is dead.
    void OnPlayerHasDied() override {}
    void OnPlayerRespawn() override { m_bIsActive = true; }
    void OnReset() override {}

    static void Describe(eng::Fields<MoveTowardPlayerRigidBodyWithOffset_RoomObject>& f);
};
