#pragma once
// What both main menus' buttons do: play, the high-score table and its back button, opening
// and leaving settings, going back to game select, and the settings controls. Cancel (Escape,
// Backspace, the pad's B or Back) goes back: from settings to the buttons, from the buttons to
// game select. Presses send events (the front-end states act on them) or switch the menu's
// panels; settings are applied and stored at once. Each game's responder names its own events.
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"

class MainMenu;

class MainMenuButtonResponders : public eng::Component {
public:
    /// The menu's onCancel: back from settings, or from the buttons to game select (the
    /// credits leave on any button themselves).
    void OnCancelPressed();

    void OnButtonPlayPressed();
    void OnButtonHighScoresPress();
    void OnBackButtonPressed();
    void OnSettingsButtonPressed();
    void OnSettingsBackButtonPressed();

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

    static void Describe(eng::Fields<MainMenuButtonResponders>& f);

protected:
    /// The game's "show the high-score table" event.
    virtual std::string_view HighScoreTableEvent() const = 0;
    /// The game's own "settings are open" field.
    virtual bool& SettingsOpen() = 0;
    /// Clicks and sends "_EXIT_TO_SELECT_SCREEN".
    void ExitToGameSelect();
    MainMenu* Menu() const;
};
