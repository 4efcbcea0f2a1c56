#include "Game/RoomControllers/rc_R2C5_TopOfFall.h"

#include "Global/Core/GameGlobals.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(rc_R2C5_TopOfFall)

void rc_R2C5_TopOfFall::Describe(eng::Fields<rc_R2C5_TopOfFall>& f) {
    auto base = f.As<RoomControllerBase>();
    RoomControllerBase::Describe(base);
}

void rc_R2C5_TopOfFall::OnRoomEnter() {
    RoomControllerBase::OnRoomEnter();
    eng::GameObject* door = m_aDoors.empty() ? nullptr : m_aDoors[0].Get();
    if (GameGlobals::TestGameEvent(Types::s_iGE_TopOfFallFirstEntry)) {
        DoorOperation(door, EDoorOp::_CLOSE_INSTANT);
        return;
    }
    GameGlobals::SetGameEvent(Types::s_iGE_TopOfFallFirstEntry);
    m_iTimerHandle = TimerManager::AddTimer(s_fDoorCloseDelay, this, &rc_R2C5_TopOfFall::DelayedCloseDoor);
}

void rc_R2C5_TopOfFall::DelayedCloseDoor() {
    m_iTimerHandle = 0;
    if (!m_aDoors.empty()) DoorOperation(m_aDoors[0].Get(), EDoorOp::_CLOSE);
}
