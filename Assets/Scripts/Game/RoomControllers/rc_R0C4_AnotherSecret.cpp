#include "Game/RoomControllers/rc_R0C4_AnotherSecret.h"

#include "Global/Core/GAssert.h"
#include "Global/Core/GameGlobals.h"

ENG_REGISTER_COMPONENT(rc_R0C4_AnotherSecret)

void rc_R0C4_AnotherSecret::Describe(eng::Fields<rc_R0C4_AnotherSecret>& f) {
    auto base = f.As<RoomControllerBase>();
    RoomControllerBase::Describe(base);
}

void rc_R0C4_AnotherSecret::OnRoomEnter() {
    GAssert::Assert(!m_aDoors.empty() && m_aDoors[0], "RC_LaserIntro: Door hasn't been setup in the editor");
    RoomControllerBase::OnRoomEnter();
    eng::GameObject* door = m_aDoors.empty() ? nullptr : m_aDoors[0].Get();
    DoorOperation(door, GameGlobals::TestGameEvent(Types::s_iGE_AnotherSecretDoor) ? EDoorOp::_OPEN_INSTANT
                                                                                   : EDoorOp::_CLOSE_INSTANT);
}

void rc_R0C4_AnotherSecret::OnSwitchFlip() {
    if (GameGlobals::TestGameEvent(Types::s_iGE_AnotherSecretDoor)) return;
    GameGlobals::SetGameEvent(Types::s_iGE_AnotherSecretDoor);
    if (!m_aDoors.empty()) DoorOperation(m_aDoors[0].Get(), EDoorOp::_OPEN);
}
