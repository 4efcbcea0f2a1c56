#pragma once
// The room's wanderer: starts wandering on room entry, waits while the ship is dead and
// never leaves the room's collision bounds.
#include "Game/Transforms/MoveTowardRandomPointInRoom.h"
#include "Global/Core/Types.h"

class MoveTowardRandomPointInRoom_RoomObject : public MoveTowardRandomPointInRoom, public IRoom_EnemyObject {
public:
    void OnStart() override {}

    void OnRoomEnter() override;
    void OnRoomExit() override;
    void OnPlayerHasDied() override { m_bIsActive = false; }
    void OnPlayerRespawn() override { m_bIsActive = true; }
    void OnReset() override {}

    static void Describe(eng::Fields<MoveTowardRandomPointInRoom_RoomObject>& f);

protected:
    eng::Vec2 NextPosition(eng::Vec2 step) override;
    bool MayMove() const override;
};
