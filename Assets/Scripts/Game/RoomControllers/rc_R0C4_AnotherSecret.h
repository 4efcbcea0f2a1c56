#pragma once
// A room with a hidden way on: its first doorway stays shut until the room's switch is shot,
// and stays open for the rest of the game once it was.
#include "Game/RoomControllers/RoomControllerBase.h"
#include "Global/Core/Types.h"

class rc_R0C4_AnotherSecret : public RoomControllerBase, public IRoom_SwitchResponder {
public:
    void OnRoomEnter() override;
    void OnSwitchFlip() override;
    void OnSwitchFlop() override {}

    static void Describe(eng::Fields<rc_R0C4_AnotherSecret>& f);
};
