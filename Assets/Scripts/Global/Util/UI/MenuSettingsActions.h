#pragma once
// What the settings controls of both main menus do: apply the change at once, keep it in
// GameGlobals, write it to the preferences store (and save) and tell whoever listens. The
// menus' responders expose these as their operations.
class MenuSettingsActions {
public:
    MenuSettingsActions() = delete;

    static void OnMuteMusic(bool bMute);
    static void OnMuteSFX(bool bMute);
    static void OnMasterSlide(float fValue);
    static void OnMusicSlider(float fValue);
    static void OnSFXSlider(float fValue);
    static void OnOpactiySlider(float fValue);
    static void OnStaticJoysticksSettingChanged(bool bOn);
    static void OnLeftHandModeSettingChanged(bool bOn);
    static void OnBatterySaverModeSettingChanged(bool bOn);
    static void OnBloomSettingChanged(bool bOn);
    /// Saves the store when a slider changed it (settings closed, menu gone).
    static void SaveIfChanged();
};
