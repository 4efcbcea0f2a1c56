#include "Global/Util/UI/MainMenuButtonResponders.h"

#include "Engine/UI/UISystem.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/Types.h"
#include "Global/Util/UI/MenuSettingsActions.h"
#include "UI/MainMenu.h"
#include "UI/UiGameLink.h"

MainMenu* MainMenuButtonResponders::Menu() const { return GetComponent<MainMenu>(); }

void MainMenuButtonResponders::OnCancelPressed() {
    if (SettingsOpen()) {
        OnSettingsBackButtonPressed();
        return;
    }
    // Not while the menu fades in or out: nobody would hear the event yet.
    if (const MainMenu* menu = Menu(); menu && menu->GetMenuState() == MainMenu::EMainMenuState::_IDLEIN_BUTTONS)
        ExitToGameSelect();
}

void MainMenuButtonResponders::OnButtonPlayPressed() {
    // Only a press some state took is heard (none listens while the menu is still fading in).
    if (Messenger::Invoke(Types::s_sMenu_BeginTransitionToGame)) UiGameLink::PlayButtonClicked();
}

void MainMenuButtonResponders::OnButtonHighScoresPress() {
    UiGameLink::PlayButtonClicked();
    Messenger::Invoke(HighScoreTableEvent());
}

void MainMenuButtonResponders::OnBackButtonPressed() {
    UiGameLink::PlayButtonClicked();
    UiGameLink::SetDismissHighScores(true);
}

void MainMenuButtonResponders::OnSettingsButtonPressed() {
    UiGameLink::PlayButtonClicked();
    SettingsOpen() = true;
    UiGameLink::SetTouchSettingsPreview(true);
    MainMenu* menu = Menu();
    GAssert::Assert(menu != nullptr, "Unable to get main menu!");
    if (menu) menu->ShowSettings();
}

void MainMenuButtonResponders::OnSettingsBackButtonPressed() {
    UiGameLink::PlayButtonClicked();
    if (MainMenu* menu = Menu()) menu->ShowMainMenu();
    SettingsOpen() = false;
    UiGameLink::SetTouchSettingsPreview(false);
    MenuSettingsActions::SaveIfChanged();
}

void MainMenuButtonResponders::ExitToGameSelect() {
    UiGameLink::PlayButtonClicked();
    Messenger::Invoke(Types::s_sMenu_ExitToSelect);
}

void MainMenuButtonResponders::OnMuteMusic(bool b) { MenuSettingsActions::OnMuteMusic(b); }
void MainMenuButtonResponders::OnMuteSFX(bool b) { MenuSettingsActions::OnMuteSFX(b); }
void MainMenuButtonResponders::OnMasterSlide(float v) { MenuSettingsActions::OnMasterSlide(v); }
void MainMenuButtonResponders::OnMusicSlider(float v) { MenuSettingsActions::OnMusicSlider(v); }
void MainMenuButtonResponders::OnSFXSlider(float v) { MenuSettingsActions::OnSFXSlider(v); }
void MainMenuButtonResponders::OnOpactiySlider(float v) { MenuSettingsActions::OnOpactiySlider(v); }
void MainMenuButtonResponders::OnStaticJoysticksSettingChanged(bool b) {
    MenuSettingsActions::OnStaticJoysticksSettingChanged(b);
}
void MainMenuButtonResponders::OnLeftHandModeSettingChanged(bool b) {
    MenuSettingsActions::OnLeftHandModeSettingChanged(b);
}
void MainMenuButtonResponders::OnBatterySaverModeSettingChanged(bool b) {
    MenuSettingsActions::OnBatterySaverModeSettingChanged(b);
}
void MainMenuButtonResponders::OnBloomSettingChanged(bool b) { MenuSettingsActions::OnBloomSettingChanged(b); }

void MainMenuButtonResponders::Describe(eng::Fields<MainMenuButtonResponders>& f) {
    using R = MainMenuButtonResponders;
    f.Operation("OnButtonPlayPressed", &R::OnButtonPlayPressed);
    f.Operation("OnButtonHighScoresPress", &R::OnButtonHighScoresPress);
    f.Operation("OnBackButtonPressed", &R::OnBackButtonPressed);
    f.Operation("OnSettingsButtonPressed", &R::OnSettingsButtonPressed);
    f.Operation("OnSettingsBackButtonPressed", &R::OnSettingsBackButtonPressed);
    f.Operation("OnCancelPressed", &R::OnCancelPressed);
    f.Operation("OnMuteMusic", &R::OnMuteMusic);
    f.Operation("OnMuteSFX", &R::OnMuteSFX);
    f.Operation("OnMasterSlide", &R::OnMasterSlide);
    f.Operation("OnMusicSlider", &R::OnMusicSlider);
    f.Operation("OnSFXSlider", &R::OnSFXSlider);
    f.Operation("OnOpactiySlider", &R::OnOpactiySlider);
    f.Operation("OnStaticJoysticksSettingChanged", &R::OnStaticJoysticksSettingChanged);
    f.Operation("OnLeftHandModeSettingChanged", &R::OnLeftHandModeSettingChanged);
    f.Operation("OnBatterySaverModeSettingChanged", &R::OnBatterySaverModeSettingChanged);
    f.Operation("OnBloomSettingChanged", &R::OnBloomSettingChanged);
}
