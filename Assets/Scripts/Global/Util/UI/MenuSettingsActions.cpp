#include "Global/Util/UI/MenuSettingsActions.h"

#include <algorithm>
#include <cmath>

#include "Engine/Prefs/PrefsStore.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/Types.h"
#include "UI/UiGameLink.h"

namespace {
// A switch is stored as 0 or 1 and saved at once; a slider moves in many small steps, so its
// value is stored at once and the file is saved when the settings panel closes.
void StoreSwitch(std::string_view key, bool bOn) {
    GameGlobals::Store().SetInt(key, bOn ? 1 : 0);
    GameGlobals::Store().Save();
}

float Unit(float f) { return std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f; }
}  // namespace

void MenuSettingsActions::OnMuteMusic(bool bMute) { UiGameLink::MuteMusic(bMute); }
void MenuSettingsActions::OnMuteSFX(bool bMute) { UiGameLink::MuteSFX(bMute); }
void MenuSettingsActions::OnMasterSlide(float fValue) { UiGameLink::SetMasterVol(Unit(fValue)); }
void MenuSettingsActions::OnMusicSlider(float fValue) { UiGameLink::SetMusicVol(Unit(fValue)); }
void MenuSettingsActions::OnSFXSlider(float fValue) { UiGameLink::SetSFXVol(Unit(fValue)); }

void MenuSettingsActions::OnOpactiySlider(float fValue) {
    GameGlobals::s_fTouchControlOpacity = Unit(fValue);
    GameGlobals::Store().SetFloat(Types::s_sOpacity_Message_Command, GameGlobals::s_fTouchControlOpacity);
    Messenger::Invoke(Types::s_sOpacity_Message_Command);
}

void MenuSettingsActions::OnStaticJoysticksSettingChanged(bool bOn) {
    UiGameLink::PlayButtonClicked();
    GameGlobals::s_bJoystickStaticSetting = bOn;
    StoreSwitch(Types::s_sJoystick_Static_Message_Command, bOn);
    Messenger::Invoke(Types::s_sJoystick_Static_Message_Command);
}

void MenuSettingsActions::OnLeftHandModeSettingChanged(bool bOn) {
    UiGameLink::PlayButtonClicked();
    GameGlobals::s_bLeftHandModeSetting = bOn;
    StoreSwitch(Types::s_sLeft_Hand_Mode_Message_Command, bOn);
    Messenger::Invoke(Types::s_sLeft_Hand_Mode_Message_Command);
}

void MenuSettingsActions::OnBatterySaverModeSettingChanged(bool bOn) {
    UiGameLink::PlayButtonClicked();
    GameGlobals::s_bBatterySaverModeSetting = bOn;
    StoreSwitch(Types::s_sBattery_Saver_Mode_PlayerPrefs_Key, bOn);
    UiGameLink::SetBatterySaver(bOn);
}

void MenuSettingsActions::OnBloomSettingChanged(bool bOn) {
    UiGameLink::PlayButtonClicked();
    GameGlobals::s_bBloomSetting = bOn;
    StoreSwitch(Types::s_sBloom_Setting_PlayerPrefs_Key, bOn);
    UiGameLink::SetBloom(bOn);
}

void MenuSettingsActions::SaveIfChanged() {
    if (GameGlobals::Store().HasUnsavedChanges()) GameGlobals::Store().Save();
}
