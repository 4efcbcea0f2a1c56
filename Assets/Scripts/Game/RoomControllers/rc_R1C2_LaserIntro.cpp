#include "Game/RoomControllers/rc_R1C2_LaserIntro.h"

#include "Global/Core/GAssert.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameMode.h"

ENG_REGISTER_COMPONENT(rc_R1C2_LaserIntro)

void rc_R1C2_LaserIntro::Describe(eng::Fields<rc_R1C2_LaserIntro>& f) {
    auto base = f.As<RoomControllerBase>();
    RoomControllerBase::Describe(base);
}

void rc_R1C2_LaserIntro::OnRoomEnter() {
    GAssert::Assert(!m_aDoors.empty() && m_aDoors[0], "RC_LaserIntro: Door hasn't been setup in the editor");
    RoomControllerBase::OnRoomEnter();
    ShowFirstDoorAsRemembered(Types::s_iGE_LaserIntroDoorToggled);
    m_iTimerHandle =
        TimerManager::AddTimer(Types::s_fDUR_RoomEntryDoorCloseDelay, this, &rc_R1C2_LaserIntro::ReportWelcome);
}

void rc_R1C2_LaserIntro::ReportWelcome() {
    m_iTimerHandle = 0;
    GameMode::AchievementUnlocked(EAchievementIdentifier::_WelcomeToQuellan);
}

void rc_R1C2_LaserIntro::OnSwitchFlip() { OpenFirstDoorForGood(Types::s_iGE_LaserIntroDoorToggled); }
