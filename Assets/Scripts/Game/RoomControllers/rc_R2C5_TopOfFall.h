#pragma once
// The top of the drop: the doorway the player came in by shuts behind it, with its slide on
// the first entry and already shut on every later one, so the way down is one way.
#include <cstdint>

#include "Game/RoomControllers/RoomControllerBase.h"

class rc_R2C5_TopOfFall : public RoomControllerBase {
public:
    static constexpr float s_fDoorCloseDelay = 0.7f;
    uint64_t m_iTimerHandle = 0;

    void OnRoomEnter() override;
    void DelayedCloseDoor();

    static void Describe(eng::Fields<rc_R2C5_TopOfFall>& f);
};
