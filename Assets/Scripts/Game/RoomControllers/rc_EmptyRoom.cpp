#include "Game/RoomControllers/rc_EmptyRoom.h"

#include "Global/Core/GAssert.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(rc_EmptyRoom)

void rc_EmptyRoom::Describe(eng::Fields<rc_EmptyRoom>& f) {
    auto base = f.As<RoomControllerBase>();
    RoomControllerBase::Describe(base);
    f.Field("m_gcDoorway", &rc_EmptyRoom::m_gcDoorway);
}

void rc_EmptyRoom::OnRoomEnter() {
    GAssert::Assert(static_cast<bool>(m_gcDoorway), "rc_EmptyRoom: Doorway for game event not setup!");
    RoomControllerBase::OnRoomEnter();
    if (GameGlobals::TestGameEvent(Types::s_iGE_PassedLaserIntroRoom)) {
        DoorOperation(m_gcDoorway.Get(), EDoorOp::_CLOSE_INSTANT);
        return;
    }
    // The glide takes 0.35 s: the door starts to slide just before the ship arrives.
    m_iTimerHandle =
        TimerManager::AddTimer(Types::s_fDUR_RoomEntryDoorCloseDelay, this, &rc_EmptyRoom::DelayedCloseDoor);
    GameGlobals::SetGameEvent(Types::s_iGE_PassedLaserIntroRoom);
}

void rc_EmptyRoom::DelayedCloseDoor() {
    m_iTimerHandle = 0;
    DoorOperation(m_gcDoorway.Get(), EDoorOp::_CLOSE);
}
