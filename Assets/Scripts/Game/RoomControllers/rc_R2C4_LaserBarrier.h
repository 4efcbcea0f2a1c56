#pragma once
// A room of laser barriers. Until the second test wave room is cleared its barriers run (one
// of them fences off a reward); after that every entry switches them off for good and shuts
// the right doorway, the one-way drop the player took on the way down.
#include <vector>

#include "Game/DoorsTeleportsBarriers/TimedLaserBarrier.h"
#include "Game/RoomControllers/RoomControllerBase.h"

class rc_R2C4_LaserBarrier : public RoomControllerBase {
public:
    eng::Ref<eng::GameObject> m_aDoorRight;
    std::vector<eng::Ref<TimedLaserBarrier>> m_aBarrier;

    void OnRoomEnter() override;

    static void Describe(eng::Fields<rc_R2C4_LaserBarrier>& f);
};
