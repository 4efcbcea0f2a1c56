#pragma once
// The room of the level-1 exit: a laser barrier guards the exit pad, and it is switched off
// (not for good) on every entry once the player carries the exit key, and again after every
// respawn in the room (the respawn would otherwise start its cycle again).
#include "Game/DoorsTeleportsBarriers/TimedLaserBarrier.h"
#include "Game/RoomControllers/RoomControllerBase.h"

class rc_R4C9_LevelExitRoom : public RoomControllerBase {
public:
    eng::Ref<TimedLaserBarrier> m_gcExitBarrier;

    void OnRoomEnter() override;
    void EndPlayerRespawn() override;

    static void Describe(eng::Fields<rc_R4C9_LevelExitRoom>& f);

private:
    void OpenIfKeyHeld();
};
