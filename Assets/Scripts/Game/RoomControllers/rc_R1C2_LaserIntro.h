#pragma once
// The first scripted room: a rotating laser sweeps the floor and the way on (the room's first
// doorway) stays shut until the room's switch is shot. Every entry greets the player with the
// game's first achievement; once it is held the report is ignored.
#include <cstdint>

#include "Game/RoomControllers/RoomControllerBase.h"
#include "Global/Core/Types.h"

class rc_R1C2_LaserIntro : public RoomControllerBase, public IRoom_SwitchResponder {
public:
    uint64_t m_iTimerHandle = 0;

    void OnRoomEnter() override;
    void OnSwitchFlip() override;
    void OnSwitchFlop() override {}
    /// The greeting, as the glide into the room ends.
    void ReportWelcome();

    static void Describe(eng::Fields<rc_R1C2_LaserIntro>& f);
};
