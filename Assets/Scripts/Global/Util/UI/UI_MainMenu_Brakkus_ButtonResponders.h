#pragma once
// Game B's main-menu buttons. Its settings controls use the same settings operations as
// game A's menu (MenuSettingsActions), registered here too so the template can name them on
// this object.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class MainMenu;

class UI_MainMenu_Brakkus_ButtonResponders : public eng::Component {
public:
    bool isDisplayingSettings = false;

    void OnFrame() override;

    void OnButtonPlayPressed();
    void OnButtonHighScoresPress();
    void OnBackButtonPressed();
    void OnSettingsButtonPressed();
    void OnSettingsBackButtonPressed();
    void OnButtonExitGamePressed();

    // The shared settings operations (MenuSettingsActions).
    void OnMuteMusic(bool bMute);
    void OnMuteSFX(bool bMute);
    void OnMasterSlide(float fValue);
    void OnMusicSlider(float fValue);
    void OnSFXSlider(float fValue);
    void OnOpactiySlider(float fValue);
    void OnStaticJoysticksSettingChanged(bool bOn);
    void OnLeftHandModeSettingChanged(bool bOn);
    void OnBatterySaverModeSettingChanged(bool bOn);
    void OnBloomSettingChanged(bool bOn);

    static void Describe(eng::Fields<UI_MainMenu_Brakkus_ButtonResponders>& f);

private:
    MainMenu* Menu() const;
};
