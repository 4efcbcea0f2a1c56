#include "Game/RoomControllers/rc_R2C4_LaserBarrier.h"

#include "Global/Core/GameGlobals.h"

ENG_REGISTER_COMPONENT(rc_R2C4_LaserBarrier)

void rc_R2C4_LaserBarrier::Describe(eng::Fields<rc_R2C4_LaserBarrier>& f) {
    auto base = f.As<RoomControllerBase>();
    RoomControllerBase::Describe(base);
    f.Field("m_aDoorRight", &rc_R2C4_LaserBarrier::m_aDoorRight);
    f.Field("m_aBarrier", &rc_R2C4_LaserBarrier::m_aBarrier);
}

void rc_R2C4_LaserBarrier::OnRoomEnter() {
    RoomControllerBase::OnRoomEnter();
    if (!GameGlobals::TestGameEvent(Types::s_iGE_Zentrak2)) return;
    DoorOperation(m_aDoorRight.Get(), EDoorOp::_CLOSE_INSTANT);
    for (auto& barrier : m_aBarrier)
        if (TimedLaserBarrier* b = barrier.Get()) b->TurnOffInstant(true);
}
