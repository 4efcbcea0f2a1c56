#include "Game/RoomControllers/rc_R0C4_AnotherSecret.h"

#include "Global/Core/GAssert.h"

ENG_REGISTER_COMPONENT(rc_R0C4_AnotherSecret)

void rc_R0C4_AnotherSecret::Describe(eng::Fields<rc_R0C4_AnotherSecret>& f) {
    auto base = f.As<RoomControllerBase>();
    RoomControllerBase::Describe(base);
}

void rc_R0C4_AnotherSecret::OnRoomEnter() {
    GAssert::Assert(!m_aDoors.empty() && m_aDoors[0], "RC_LaserIntro: Door hasn't been setup in the editor");
    RoomControllerBase::OnRoomEnter();
    ShowFirstDoorAsRemembered(Types::s_iGE_AnotherSecretDoor);
}

void rc_R0C4_AnotherSecret::OnSwitchFlip() { OpenFirstDoorForGood(Types::s_iGE_AnotherSecretDoor); }
