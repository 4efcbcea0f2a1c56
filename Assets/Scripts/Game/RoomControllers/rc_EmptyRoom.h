#pragma once
// The room after the laser introduction: on the first entry it shuts one doorway behind the
// player as the glide ends (with its slide); every later entry finds the door already shut.
#include <cstdint>

#include "Game/RoomControllers/RoomControllerBase.h"

class rc_EmptyRoom : public RoomControllerBase {
public:
    eng::Ref<eng::GameObject> m_gcDoorway;  // the doorway object it closes
    uint64_t m_iTimerHandle = 0;

    void OnRoomEnter() override;
    void DelayedCloseDoor();

    static void Describe(eng::Fields<rc_EmptyRoom>& f);
};
