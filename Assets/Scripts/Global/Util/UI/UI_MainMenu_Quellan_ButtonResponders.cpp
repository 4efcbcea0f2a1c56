#include "Global/Util/UI/UI_MainMenu_Quellan_ButtonResponders.h"

#include "Engine/UI/UISystem.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/Types.h"
#include "Global/Util/UI/MenuSettingsActions.h"
#include "UI/MainMenu.h"
#include "UI/UiGameLink.h"

MainMenu* UI_MainMenu_Quellan_ButtonResponders::Menu() const { return GetComponent<MainMenu>(); }

void UI_MainMenu_Quellan_ButtonResponders::OnFrame() {
    if (!inSettingsMode) return;
    auto* ui = eng::UISystem::Current();
    if (ui && ui->CancelPressedThisFrame()) OnSettingsBackButtonPressed();
}

void UI_MainMenu_Quellan_ButtonResponders::OnButtonPlayPressed() {
    // Only a press some state took is heard (none listens while the menu is still fading in).
    if (Messenger::Invoke(Types::s_sMenu_BeginTransitionToGame)) UiGameLink::PlayButtonClicked();
}

void UI_MainMenu_Quellan_ButtonResponders::OnButtonHighScoresPress() {
    UiGameLink::PlayButtonClicked();
    Messenger::Invoke(Types::s_sMenu_ShowHighScoreTableQuellan);
}

void UI_MainMenu_Quellan_ButtonResponders::OnBackButtonPressed() {
    UiGameLink::PlayButtonClicked();
    UiGameLink::SetDismissHighScores(true);
}

void UI_MainMenu_Quellan_ButtonResponders::OnSettingsButtonPressed() {
    UiGameLink::PlayButtonClicked();
    inSettingsMode = true;
    UiGameLink::SetTouchSettingsPreview(true);
    MainMenu* menu = Menu();
    GAssert::Assert(menu != nullptr, "Unable to get main menu!");
    if (menu) menu->ShowSettings();
}

void UI_MainMenu_Quellan_ButtonResponders::OnSettingsBackButtonPressed() {
    UiGameLink::PlayButtonClicked();
    if (MainMenu* menu = Menu()) menu->ShowMainMenu();
    inSettingsMode = false;
    UiGameLink::SetTouchSettingsPreview(false);
    MenuSettingsActions::SaveIfChanged();
}

void UI_MainMenu_Quellan_ButtonResponders::OnExitGamePressed() {
    UiGameLink::PlayButtonClicked();
    Messenger::Invoke(Types::s_sMenu_ExitToSelect);
}

void UI_MainMenu_Quellan_ButtonResponders::OnCreditsButtonPressed() {
    UiGameLink::PlayButtonClicked();
    if (MainMenu* menu = Menu()) menu->ShowCredits();
}

void UI_MainMenu_Quellan_ButtonResponders::OnCreditsBackButtonPressed() {
    UiGameLink::PlayButtonClicked();
    if (MainMenu* menu = Menu()) menu->ShowMainMenu();
}

void UI_MainMenu_Quellan_ButtonResponders::OnMuteMusic(bool b) { MenuSettingsActions::OnMuteMusic(b); }
void UI_MainMenu_Quellan_ButtonResponders::OnMuteSFX(bool b) { MenuSettingsActions::OnMuteSFX(b); }
void UI_MainMenu_Quellan_ButtonResponders::OnMasterSlide(float v) { MenuSettingsActions::OnMasterSlide(v); }
void UI_MainMenu_Quellan_ButtonResponders::OnMusicSlider(float v) { MenuSettingsActions::OnMusicSlider(v); }
void UI_MainMenu_Quellan_ButtonResponders::OnSFXSlider(float v) { MenuSettingsActions::OnSFXSlider(v); }
void UI_MainMenu_Quellan_ButtonResponders::OnOpactiySlider(float v) { MenuSettingsActions::OnOpactiySlider(v); }
void UI_MainMenu_Quellan_ButtonResponders::OnStaticJoysticksSettingChanged(bool b) {
    MenuSettingsActions::OnStaticJoysticksSettingChanged(b);
}
void UI_MainMenu_Quellan_ButtonResponders::OnLeftHandModeSettingChanged(bool b) {
    MenuSettingsActions::OnLeftHandModeSettingChanged(b);
}
void UI_MainMenu_Quellan_ButtonResponders::OnBatterySaverModeSettingChanged(bool b) {
    MenuSettingsActions::OnBatterySaverModeSettingChanged(b);
}
void UI_MainMenu_Quellan_ButtonResponders::OnBloomSettingChanged(bool b) { MenuSettingsActions::OnBloomSettingChanged(b); }

void UI_MainMenu_Quellan_ButtonResponders::Describe(eng::Fields<UI_MainMenu_Quellan_ButtonResponders>& f) {
    using R = UI_MainMenu_Quellan_ButtonResponders;
    f.Field("inSettingsMode", &R::inSettingsMode);
    f.Operation("OnButtonPlayPressed", &R::OnButtonPlayPressed);
    f.Operation("OnButtonHighScoresPress", &R::OnButtonHighScoresPress);
    f.Operation("OnBackButtonPressed", &R::OnBackButtonPressed);
    f.Operation("OnSettingsButtonPressed", &R::OnSettingsButtonPressed);
    f.Operation("OnSettingsBackButtonPressed", &R::OnSettingsBackButtonPressed);
    f.Operation("OnExitGamePressed", &R::OnExitGamePressed);
    f.Operation("OnCreditsButtonPressed", &R::OnCreditsButtonPressed);
    f.Operation("OnCreditsBackButtonPressed", &R::OnCreditsBackButtonPressed);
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

ENG_REGISTER_COMPONENT(UI_MainMenu_Quellan_ButtonResponders)
