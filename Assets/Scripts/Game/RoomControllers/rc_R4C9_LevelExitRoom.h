#pragma once
// The room of the level-1 exit: a laser barrier guards the exit pad, and it is switched off
// (not for good) on every entry once the player carries the exit key.
#include "Game/DoorsTeleportsBarriers/TimedLaserBarrier.h"
#include "Game/RoomControllers/RoomControllerBase.h"

class rc_R4C9_LevelExitRoom : public RoomControllerBase {
public:
    eng::Ref<TimedLaserBarrier> m_gcExitBarrier;

    void OnRoomEnter() override;

    static void Describe(eng::Fields<rc_R4C9_LevelExitRoom>& f);
};
