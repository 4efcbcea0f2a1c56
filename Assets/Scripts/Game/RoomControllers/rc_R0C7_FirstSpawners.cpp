#include "Game/RoomControllers/rc_R0C7_FirstSpawners.h"

#include "Game/RoomControllers/rc_R0C5_FirstBrains.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(rc_R0C7_FirstSpawners)

void rc_R0C7_FirstSpawners::Describe(eng::Fields<rc_R0C7_FirstSpawners>& f) {
    auto base = f.As<RoomControllerBase>();
    RoomControllerBase::Describe(base);
    f.Field("m_aDoorRight", &rc_R0C7_FirstSpawners::m_aDoorRight);
}

void rc_R0C7_FirstSpawners::OnRoomEnter() {
    if (GameGlobals::TestGameEvent(Types::s_iGE_FirstSpawners)) return;
    RoomControllerBase::OnRoomEnter();
    GAssert::Assert(static_cast<bool>(m_aDoorRight), "Room's door is not setup in the editor!");
    m_iTimerHandle = TimerManager::AddTimer(s_fDoorCloseDelay, this, &rc_R0C7_FirstSpawners::DelayedCloseDoor);
}

void rc_R0C7_FirstSpawners::DelayedCloseDoor() {
    m_iTimerHandle = 0;
    if (!GameGlobals::TestGameEvent(Types::s_iGE_FirstSpawners)) DoorOperation(m_aDoorRight.Get(), EDoorOp::_CLOSE);
}

void rc_R0C7_FirstSpawners::OnFrame() {
    if (GameGlobals::TestGameEvent(Types::s_iGE_FirstSpawners)) return;
    if (!rc_R0C5_FirstBrains::AllRoomObjectsGone(m_aRoomObjects)) return;
    DoorOperation(m_aDoorRight.Get(), EDoorOp::_OPEN);
    GameGlobals::SetGameEvent(Types::s_iGE_FirstSpawners);
}
