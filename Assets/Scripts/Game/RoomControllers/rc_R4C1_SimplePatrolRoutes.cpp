#include "Game/RoomControllers/rc_R4C1_SimplePatrolRoutes.h"

#include "Global/Core/GAssert.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(rc_R4C1_SimplePatrolRoutes)

void rc_R4C1_SimplePatrolRoutes::Describe(eng::Fields<rc_R4C1_SimplePatrolRoutes>& f) {
    auto base = f.As<RoomControllerBase>();
    RoomControllerBase::Describe(base);
}

void rc_R4C1_SimplePatrolRoutes::OnRoomEnter() {
    GAssert::Assert(!m_aDoors.empty() && m_aDoors[0], "RC_LaserIntro: Door hasn't been setup in the editor");
    RoomControllerBase::OnRoomEnter();
    if (GameGlobals::TestGameEvent(Types::s_iGE_SimplePatrolRouteSwitch)) {
        OpenAllDoorsInstant();
        return;
    }
    m_iTimerHandle = TimerManager::AddTimer(s_fDoorCloseDelay, this, &rc_R4C1_SimplePatrolRoutes::DelayedCloseDoors);
}

void rc_R4C1_SimplePatrolRoutes::DelayedCloseDoors() {
    m_iTimerHandle = 0;
    // A switch shot in the first 0.3 s has already opened the way: it stays open.
    if (!GameGlobals::TestGameEvent(Types::s_iGE_SimplePatrolRouteSwitch)) CloseAllDoors();
}

void rc_R4C1_SimplePatrolRoutes::OnSwitchFlip() {
    if (GameGlobals::TestGameEvent(Types::s_iGE_SimplePatrolRouteSwitch)) return;
    GameGlobals::SetGameEvent(Types::s_iGE_SimplePatrolRouteSwitch);
    OpenAllDoors();
}
