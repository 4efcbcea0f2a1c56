#include "Game/RoomControllers/rc_R1C3_SwarmRoom.h"

#include "Engine/Core/GameObject.h"
#include "Game/DoorsTeleportsBarriers/Doorway.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(rc_R1C3_SwarmRoom)

void rc_R1C3_SwarmRoom::Describe(eng::Fields<rc_R1C3_SwarmRoom>& f) {
    auto base = f.As<RoomControllerBase>();
    RoomControllerBase::Describe(base);
    f.Field("m_gcSwarm", &rc_R1C3_SwarmRoom::m_gcSwarm);
    f.Field("m_gcBarrier", &rc_R1C3_SwarmRoom::m_gcBarrier);
    f.Field("m_gcDoorRight", &rc_R1C3_SwarmRoom::m_gcDoorRight);
    f.Field("m_gcDoorLeft", &rc_R1C3_SwarmRoom::m_gcDoorLeft);
    f.Field("m_gcDoorBottom", &rc_R1C3_SwarmRoom::m_gcDoorBottom);
}

eng::Component* rc_R1C3_SwarmRoom::SwarmPursuit() const {
    const SwarmController* swarm = m_gcSwarm.Get();
    const eng::GameObject* go = swarm ? swarm->gameObject() : nullptr;
    if (!go) return nullptr;
    for (const auto& c : go->Components())
        if (c.get() != swarm && dynamic_cast<IRoom_EnemyObject*>(c.get())) return c.get();
    return nullptr;
}

void rc_R1C3_SwarmRoom::RelayToPieces(void (IRoom_EnemyObject::*fn)()) {
    if (SwarmController* swarm = m_gcSwarm.Get()) (swarm->*fn)();
    if (TimedLaserBarrier* barrier = m_gcBarrier.Get()) (barrier->*fn)();
    if (auto* pursuit = dynamic_cast<IRoom_EnemyObject*>(SwarmPursuit())) (pursuit->*fn)();
}

void rc_R1C3_SwarmRoom::OnRoomEnter() {
    SwarmController* swarm = m_gcSwarm.Get();
    TimedLaserBarrier* barrier = m_gcBarrier.Get();
    if (GameGlobals::TestGameEvent(Types::s_iGE_SwarmKilled)) {
        if (swarm) swarm->OnRoomExit();  // stays dormant
        if (barrier) barrier->TurnOffInstant(true);
        DoorOperation(m_gcDoorLeft.Get(), EDoorOp::_CLOSE_INSTANT);
        DoorOperation(m_gcDoorBottom.Get(), EDoorOp::_CLOSE_INSTANT);
        return;
    }
    RelayToPieces(&IRoom_EnemyObject::OnRoomEnter);
    eng::Component* pursuit = SwarmPursuit();
    if (!GameGlobals::TestGameEvent(Types::s_iGE_Zentrak2)) {
        DoorOperation(m_gcDoorRight.Get(), EDoorOp::_CLOSE_INSTANT);
        eng::GameObject* left = m_gcDoorLeft.Get();
        const Doorway* doorway = left ? left->GetComponent<Doorway>() : nullptr;
        if (!doorway || !doorway->GetIsClosed())
            m_iTimerHandle = TimerManager::AddTimer(Types::s_fDUR_RoomEntryDoorCloseDelay, this,
                                                    &rc_R1C3_SwarmRoom::DelayedCloseLeftDoor);
        m_bCheckSwarmHealth = false;
        if (pursuit) pursuit->SetEnabled(false);
        return;
    }
    if (barrier) barrier->TurnOffInstant(true);
    DoorOperation(m_gcDoorLeft.Get(), EDoorOp::_CLOSE_INSTANT);
    DoorOperation(m_gcDoorRight.Get(), EDoorOp::_CLOSE_INSTANT);
    if (pursuit) pursuit->SetEnabled(true);
    m_iTimerHandle =
        TimerManager::AddTimer(Types::s_fDUR_RoomEntryDoorCloseDelay, this, &rc_R1C3_SwarmRoom::DelayedCloseBottomDoor);
    m_bCheckSwarmHealth = true;
}

void rc_R1C3_SwarmRoom::DelayedCloseLeftDoor() {
    m_iTimerHandle = 0;
    DoorOperation(m_gcDoorLeft.Get(), EDoorOp::_CLOSE);
}

void rc_R1C3_SwarmRoom::DelayedCloseBottomDoor() {
    m_iTimerHandle = 0;
    DoorOperation(m_gcDoorBottom.Get(), EDoorOp::_CLOSE);
}

void rc_R1C3_SwarmRoom::OnRoomExit() { RelayToPieces(&IRoom_EnemyObject::OnRoomExit); }

// A death in the room pauses the swarm and the barrier as it pauses every room's objects.
void rc_R1C3_SwarmRoom::OnPlayerHasDied(uint32_t) { RelayToPieces(&IRoom_EnemyObject::OnPlayerHasDied); }
void rc_R1C3_SwarmRoom::BeginPlayerRespawn() { RelayToPieces(&IRoom_EnemyObject::OnReset); }
void rc_R1C3_SwarmRoom::EndPlayerRespawn() { RelayToPieces(&IRoom_EnemyObject::OnPlayerRespawn); }

void rc_R1C3_SwarmRoom::OnFrame() {
    if (!m_bCheckSwarmHealth) return;
    const SwarmController* swarm = m_gcSwarm.Get();
    if (swarm && swarm->GetBlobCount() > 0) return;
    DoorOperation(m_gcDoorRight.Get(), EDoorOp::_OPEN);
    GameGlobals::SetGameEvent(Types::s_iGE_SwarmKilled);
    m_bCheckSwarmHealth = false;
}
