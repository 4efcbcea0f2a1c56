#include "Game/RoomControllers/rc_R4C9_LevelExitRoom.h"

#include "Global/Core/GameGlobals.h"

ENG_REGISTER_COMPONENT(rc_R4C9_LevelExitRoom)

void rc_R4C9_LevelExitRoom::Describe(eng::Fields<rc_R4C9_LevelExitRoom>& f) {
    auto base = f.As<RoomControllerBase>();
    RoomControllerBase::Describe(base);
    f.Field("m_gcExitBarrier", &rc_R4C9_LevelExitRoom::m_gcExitBarrier);
}

void rc_R4C9_LevelExitRoom::OnRoomEnter() {
    RoomControllerBase::OnRoomEnter();
    OpenIfKeyHeld();
}

void rc_R4C9_LevelExitRoom::EndPlayerRespawn() {
    RoomControllerBase::EndPlayerRespawn();
    OpenIfKeyHeld();
}

void rc_R4C9_LevelExitRoom::OpenIfKeyHeld() {
    if (!GameGlobals::TestGameEvent(Types::s_iGE_ExitKey)) return;
    if (TimedLaserBarrier* barrier = m_gcExitBarrier.Get()) barrier->TurnOffInstant(false);
}
