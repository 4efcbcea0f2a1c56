#pragma once
// The first room of floating laser brains: the doorway the player usually comes in by (the
// left one) shuts behind the ship and opens again once every brain of the room is dead. The
// check runs every frame, in the room or not, until the room is solved; solved stays solved.
#include <cstdint>

#include "Game/RoomControllers/RoomControllerBase.h"

class rc_R0C5_FirstBrains : public RoomControllerBase {
public:
    static constexpr float s_fDoorCloseDelay = 0.3f;
    eng::Ref<eng::GameObject> m_gcDoorLeft;  // the doorway object it shuts
    uint64_t m_iTimerHandle = 0;

    void OnRoomEnter() override;
    void DelayedCloseDoor();
    void OnFrame() override;

    /// Every entry of the list is empty or on its way out (an empty list counts as cleared).
    static bool AllRoomObjectsGone(const std::vector<eng::Ref<eng::GameObject>>& aObjects);

    static void Describe(eng::Fields<rc_R0C5_FirstBrains>& f);
};
