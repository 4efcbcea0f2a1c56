#pragma once
// A room guarded by patrols: every doorway shuts just after the player arrives, and all of them
// open once the room's switch is shot, for the rest of the game.
#include <cstdint>

#include "Game/RoomControllers/RoomControllerBase.h"
#include "Global/Core/Types.h"

class rc_R4C1_SimplePatrolRoutes : public RoomControllerBase, public IRoom_SwitchResponder {
public:
    /// How long after the entry the doors start to slide shut.
    static constexpr float s_fDoorCloseDelay = 0.3f;
    uint64_t m_iTimerHandle = 0;

    void OnRoomEnter() override;
    void OnSwitchFlip() override;
    void OnSwitchFlop() override {}
    void DelayedCloseDoors();

    static void Describe(eng::Fields<rc_R4C1_SimplePatrolRoutes>& f);
};
