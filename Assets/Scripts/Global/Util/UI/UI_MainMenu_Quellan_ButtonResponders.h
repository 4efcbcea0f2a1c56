#pragma once
// Game A's main-menu buttons and settings controls. Presses send events (the front-end
// states act on them) or switch the menu's panels; settings are applied and stored at once.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class MainMenu;

class UI_MainMenu_Quellan_ButtonResponders : public eng::Component {
public:
    bool inSettingsMode = false;

    /// While settings are open, UI_Back leaves them.
    void OnFrame() override;

    void OnButtonPlayPressed();
    void OnButtonHighScoresPress();
    void OnBackButtonPressed();
    void OnSettingsButtonPressed();
    void OnSettingsBackButtonPressed();
    void OnExitGamePressed();
    void OnCreditsButtonPressed();
    void OnCreditsBackButtonPressed();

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

    static void Describe(eng::Fields<UI_MainMenu_Quellan_ButtonResponders>& f);

private:
    MainMenu* Menu() const;
};
