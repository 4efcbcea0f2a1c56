#pragma once
// The swarm's room. Until the second test wave room is cleared the swarm idles behind a timed
// laser barrier and the room is only a way through to the bottom doorway: the side doorways
// stay shut. After that the barrier is gone, the player is shut in with the swarm, which now
// hunts the ship, and the right doorway opens once its last blob is dead. With the swarm
// killed, the room leaves only its right doorway open, for the rest of the game.
//
// The room drives its swarm, its barrier and the swarm's pursuit mover itself; it does not
// relay the room entry to a list of objects.
#include "Engine/Core/Component.h"
#include "Game/DoorsTeleportsBarriers/TimedLaserBarrier.h"
#include "Game/RoomControllers/RoomControllerBase.h"
#include "Game/Transforms/SwarmController.h"

class rc_R1C3_SwarmRoom : public RoomControllerBase {
public:
    eng::Ref<SwarmController> m_gcSwarm;
    eng::Ref<TimedLaserBarrier> m_gcBarrier;
    eng::Ref<eng::GameObject> m_gcDoorRight, m_gcDoorLeft, m_gcDoorBottom;
    bool m_bCheckSwarmHealth = false;  // watching for the last blob
    uint64_t m_iTimerHandle = 0;

    void OnRoomEnter() override;
    void OnRoomExit() override;
    void OnPlayerHasDied(uint32_t iPlayerLives) override;
    void BeginPlayerRespawn() override;
    void EndPlayerRespawn() override;
    void OnFrame() override;

    void DelayedCloseLeftDoor();
    void DelayedCloseBottomDoor();
    /// The mover that makes the swarm's hive chase the ship: the first room-object component
    /// of the swarm's object other than the swarm itself; null when it has none.
    eng::Component* SwarmPursuit() const;

    static void Describe(eng::Fields<rc_R1C3_SwarmRoom>& f);

private:
    /// The three pieces the room drives, each told the same moment.
    void RelayToPieces(void (IRoom_EnemyObject::*fn)());
};
