#include "Global/Util/UI/SetUIToggle.h"

#include <string>

#include "Global/Core/GAssert.h"
#include "Global/Core/GameGlobals.h"

void SetUIToggle::OnCreate() {
    if (!m_gcToggle) m_gcToggle = GetComponent<eng::Toggle>();
    GAssert::Assert(static_cast<bool>(m_gcToggle), "SetUIToggle: no toggle on " + gameObject()->name);
}

void SetUIToggle::OnEnable() {
    eng::Toggle* toggle = m_gcToggle.Get();
    if (!toggle) return;
    switch (m_iToggleID) {
        case EToggleID::_STATIC_JOYSTICKS_SETTING: toggle->SetIsOn(GameGlobals::s_bJoystickStaticSetting); break;
        case EToggleID::_LEFT_HAND_MODE: toggle->SetIsOn(GameGlobals::s_bLeftHandModeSetting); break;
        case EToggleID::_BATTERY_SAVER_MODE: toggle->SetIsOn(GameGlobals::s_bBatterySaverModeSetting); break;
        case EToggleID::_BLOOM_SETTING: toggle->SetIsOn(GameGlobals::s_bBloomSetting); break;
    }
}

void SetUIToggle::Describe(eng::Fields<SetUIToggle>& f) {
    f.Field("m_iToggleID", &SetUIToggle::m_iToggleID);
    f.Field("m_gcToggle", &SetUIToggle::m_gcToggle);
}

ENG_REGISTER_COMPONENT(SetUIToggle)
