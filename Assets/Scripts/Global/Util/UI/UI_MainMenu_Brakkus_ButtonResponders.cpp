#include "Global/Util/UI/UI_MainMenu_Brakkus_ButtonResponders.h"

#include "Engine/UI/UISystem.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/Types.h"
#include "Global/Util/UI/MenuSettingsActions.h"
#include "UI/MainMenu.h"
#include "UI/UiGameLink.h"

MainMenu* UI_MainMenu_Brakkus_ButtonResponders::Menu() const { return GetComponent<MainMenu>(); }

void UI_MainMenu_Brakkus_ButtonResponders::OnFrame() {
    if (!isDisplayingSettings) return;
    auto* ui = eng::UISystem::Current();
    if (ui && ui->CancelPressedThisFrame()) OnSettingsBackButtonPressed();
}

void UI_MainMenu_Brakkus_ButtonResponders::OnButtonPlayPressed() {
    if (Messenger::Invoke(Types::s_sMenu_BeginTransitionToGame)) UiGameLink::PlayButtonClicked();
}

void UI_MainMenu_Brakkus_ButtonResponders::OnButtonHighScoresPress() {
    UiGameLink::PlayButtonClicked();
    Messenger::Invoke(Types::s_sMenu_ShowHighScoreTableBrakkus);
}

void UI_MainMenu_Brakkus_ButtonResponders::OnBackButtonPressed() {
    UiGameLink::PlayButtonClicked();
    UiGameLink::SetDismissHighScores(true);
}

void UI_MainMenu_Brakkus_ButtonResponders::OnSettingsButtonPressed() {
    UiGameLink::PlayButtonClicked();
    isDisplayingSettings = true;
    UiGameLink::SetTouchSettingsPreview(true);
    MainMenu* menu = Menu();
    GAssert::Assert(menu != nullptr, "Unable to get main menu!");
    if (menu) menu->ShowSettings();
}

void UI_MainMenu_Brakkus_ButtonResponders::OnSettingsBackButtonPressed() {
    UiGameLink::PlayButtonClicked();
    if (MainMenu* menu = Menu()) menu->ShowMainMenu();
    isDisplayingSettings = false;
    UiGameLink::SetTouchSettingsPreview(false);
    MenuSettingsActions::SaveIfChanged();
}

void UI_MainMenu_Brakkus_ButtonResponders::OnButtonExitGamePressed() {
    UiGameLink::PlayButtonClicked();
    Messenger::Invoke(Types::s_sMenu_ExitToSelect);
}

using BrakkusResponders = UI_MainMenu_Brakkus_ButtonResponders;
void BrakkusResponders::OnMuteMusic(bool b) { MenuSettingsActions::OnMuteMusic(b); }
void BrakkusResponders::OnMuteSFX(bool b) { MenuSettingsActions::OnMuteSFX(b); }
void BrakkusResponders::OnMasterSlide(float v) { MenuSettingsActions::OnMasterSlide(v); }
void BrakkusResponders::OnMusicSlider(float v) { MenuSettingsActions::OnMusicSlider(v); }
void BrakkusResponders::OnSFXSlider(float v) { MenuSettingsActions::OnSFXSlider(v); }
void BrakkusResponders::OnOpactiySlider(float v) { MenuSettingsActions::OnOpactiySlider(v); }
void BrakkusResponders::OnStaticJoysticksSettingChanged(bool b) { MenuSettingsActions::OnStaticJoysticksSettingChanged(b); }
void BrakkusResponders::OnLeftHandModeSettingChanged(bool b) { MenuSettingsActions::OnLeftHandModeSettingChanged(b); }
void BrakkusResponders::OnBatterySaverModeSettingChanged(bool b) { MenuSettingsActions::OnBatterySaverModeSettingChanged(b); }
void BrakkusResponders::OnBloomSettingChanged(bool b) { MenuSettingsActions::OnBloomSettingChanged(b); }

void UI_MainMenu_Brakkus_ButtonResponders::Describe(eng::Fields<UI_MainMenu_Brakkus_ButtonResponders>& f) {
    using R = UI_MainMenu_Brakkus_ButtonResponders;
    f.Field("isDisplayingSettings", &R::isDisplayingSettings);
    f.Operation("OnButtonPlayPressed", &R::OnButtonPlayPressed);
    f.Operation("OnButtonHighScoresPress", &R::OnButtonHighScoresPress);
    f.Operation("OnBackButtonPressed", &R::OnBackButtonPressed);
    f.Operation("OnSettingsButtonPressed", &R::OnSettingsButtonPressed);
    f.Operation("OnSettingsBackButtonPressed", &R::OnSettingsBackButtonPressed);
    f.Operation("OnButtonExitGamePressed", &R::OnButtonExitGamePressed);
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

ENG_REGISTER_COMPONENT(UI_MainMenu_Brakkus_ButtonResponders)
