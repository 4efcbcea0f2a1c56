#pragma once
// The room's version of the erratic pursuit: still until its room is entered, back at its
// scene position on leaving and on a room reset.
#include "Game/Transforms/MoveTowardPlayerErratic.h"
#include "Global/Core/Types.h"

class MoveTowardPlayerErratic_RoomObject : public MoveTowardPlayerErratic, public IRoom_EnemyObject {
public:
    eng::Vec3 m_vInitPosition{};
    bool m_bIsActive = false;

    void OnStart() override;
    void OnFixedStep() override;

    void OnRoomEnter() override;
    void OnRoomExit() override;
    void OnPlayerHasDied() override { m_bIsActive = false; }
    void OnPlayerRespawn() override { m_bIsActive = true; }
    void OnReset() override;

    static void Describe(eng::Fields<MoveTowardPlayerErratic_RoomObject>& f);
};
