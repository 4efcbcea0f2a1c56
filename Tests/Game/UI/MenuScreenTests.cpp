// Game select, both main menus and the settings panel, built from their shipped templates.
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Selectable.h"
#include "Global/Core/Types.h"
#include "Global/Util/UI/UI_MainMenu_Brakkus_ButtonResponders.h"
#include "Global/Util/UI/UI_MainMenu_Quellan_ButtonResponders.h"
#include "ScreenTestFixture.h"
#include "UI/GameSelect.h"
#include "UI/MainMenu.h"
#include "UI/MainMenu_Braklan.h"

namespace screentest {
namespace {

using State = MainMenu::EMainMenuState;

std::string SelectedName(eng::UISystem& ui) { return ui.Selected() ? ui.Selected()->gameObject()->name : "<none>"; }

TEST_F(UiScreenTest, GameSelectOffersBothGamesAndQuits) {
    auto* select = SpawnScreen<GameSelect>("UI_GameSelect");
    ASSERT_NE(select, nullptr);
    bool quit = false;
    UiGameLink::Get().exitToDesktop = [&] { quit = true; };
    Frame();
    EXPECT_EQ(Draw().CountTexts(), 0) << "hidden until the game-select state shows it";

    select->OnShow();
    Frame();
    EXPECT_TRUE(Shows("SELECT  GAME"));
    EXPECT_EQ(SelectedName(ui), "Quellan");
    EXPECT_EQ(Count(EUiSound::_BUTTON_SELECTED), 0);

    EventCounter quellan(Messenger::s_sQuellanSelected), brakkus(Messenger::s_sBrakkusSelected);
    Navigate(1, 0);
    EXPECT_EQ(SelectedName(ui), "Brakkus");
    Submit();
    EXPECT_EQ(brakkus.count, 1);
    EXPECT_EQ(quellan.count, 0);
    EXPECT_EQ(Count(EUiSound::_BUTTON_CLICKED), 1);

    Tap(Child(select->gameObject(), "Screen/Quellan"));
    EXPECT_EQ(quellan.count, 1);

    Tap(Child(select->gameObject(), "Screen/Quit"));
    EXPECT_TRUE(quit);
    EXPECT_EQ(Count(EUiSound::_BUTTON_CLICKED), 2) << "quitting makes no click";

    select->OnHide();
    EXPECT_EQ(Draw().CountTexts(), 0);
}

class MainMenuScreenTest : public UiScreenTest {
protected:
    void SetUp() override {
        UiScreenTest::SetUp();
        menu = SpawnScreen<MainMenu>("UI_MainMenu_Quellan");
        ASSERT_NE(menu, nullptr);
        responders = menu->GetComponent<UI_MainMenu_Quellan_ButtonResponders>();
        ASSERT_NE(responders, nullptr);
        Frame();
    }
    /// Shows the menu and runs frames until it is idle; returns the frames it took.
    int ShowAndWait() {
        menu->OnShow();
        int frames = 0;
        while (menu->GetMenuState() == State::_FADE_MASTER_IN && frames < 600) {
            Frame();
            ++frames;
        }
        return frames;
    }
    MainMenu* menu = nullptr;
    UI_MainMenu_Quellan_ButtonResponders* responders = nullptr;
};

TEST_F(MainMenuScreenTest, StartsHiddenThenFadesInAndSelectsThePlayButtonSilently) {
    EXPECT_EQ(Draw().CountTexts(), 0);
    EXPECT_EQ(menu->GetMenuState(), State::_FADE_MASTER_OUT);
    const int frames = ShowAndWait();
    // 3 x alpha per second on the game clock: about a third of a second.
    EXPECT_GE(frames, 18);
    EXPECT_LE(frames, 22);
    EXPECT_EQ(menu->GetMenuState(), State::_IDLEIN_BUTTONS);
    EXPECT_GE(menu->m_gcMasterGroup->alpha, 0.99f);
    EXPECT_EQ(SelectedName(ui), "Play");
    EXPECT_EQ(Count(EUiSound::_BUTTON_SELECTED), 0) << "the menu's own selection is silent";
    EXPECT_TRUE(Shows("PLAY"));
    EXPECT_TRUE(Shows("CREDITS"));

    Navigate(0, -1);
    EXPECT_EQ(SelectedName(ui), "HighScores");
    EXPECT_EQ(Count(EUiSound::_BUTTON_SELECTED), 1) << "the player's selection is heard";
}

TEST_F(MainMenuScreenTest, APausedGameClockHoldsTheFade) {
    TimerManager::PauseGame();
    menu->OnShow();
    Frames(60);
    EXPECT_EQ(menu->GetMenuState(), State::_FADE_MASTER_IN);
    TimerManager::UnPauseGame();
    Frames(25);
    EXPECT_EQ(menu->GetMenuState(), State::_IDLEIN_BUTTONS);
}

TEST_F(MainMenuScreenTest, ButtonsSendTheirEventsAndPlayIsHeardOnlyWhenTaken) {
    ShowAndWait();
    Submit();  // PLAY with nobody listening: no click
    EXPECT_EQ(Count(EUiSound::_BUTTON_CLICKED), 0);
    EventCounter play(Types::s_sMenu_BeginTransitionToGame), table(Types::s_sMenu_ShowHighScoreTableQuellan),
        exitToSelect(Types::s_sMenu_ExitToSelect);
    Submit();
    EXPECT_EQ(play.count, 1);
    EXPECT_EQ(Count(EUiSound::_BUTTON_CLICKED), 1);
    responders->OnButtonHighScoresPress();
    responders->OnExitGamePressed();
    EXPECT_EQ(table.count, 1);
    EXPECT_EQ(exitToSelect.count, 1);

    bool dismiss = false;
    UiGameLink::Get().setDismissHighScores = [&](bool b) { dismiss = b; };
    responders->OnBackButtonPressed();
    EXPECT_TRUE(dismiss);
}

TEST_F(MainMenuScreenTest, HidingFadesOutThenResetsThePanels) {
    ShowAndWait();
    EventCounter kill(Types::s_sMISC_KillAllParticles);
    menu->OnHide();
    EXPECT_EQ(kill.count, 1);
    EXPECT_FALSE(menu->m_gcMasterGroup->interactable);
    Frames(25);
    EXPECT_FALSE(menu->m_goCanvas->ActiveSelf());
    EXPECT_FALSE(menu->m_goEventSystem->ActiveSelf());
    EXPECT_EQ(Draw().CountTexts(), 0);

    // The high-score table covering the menu hides it at once and brings it back.
    ShowAndWait();
    menu->OnHideMainCanvas();
    EXPECT_EQ(Draw().CountTexts(), 0);
    menu->OnShowMainCanvas();
    EXPECT_TRUE(Shows("PLAY"));
}

TEST_F(MainMenuScreenTest, SettingsShowTheStoredValuesWithoutFiringTheirHandlers) {
    GameGlobals::s_bJoystickStaticSetting = true;
    GameGlobals::s_bLeftHandModeSetting = false;
    GameGlobals::s_bBatterySaverModeSetting = true;
    GameGlobals::s_bBloomSetting = false;
    GameGlobals::s_fTouchControlOpacity = 0.4f;
    GameGlobals::s_fUI_SliderMaster = 0.3f;
    GameGlobals::s_fUI_SliderMusic = 0.6f;
    GameGlobals::s_fUI_SliderSFX = 0.9f;
    EventCounter opacity(Types::s_sOpacity_Message_Command), sticks(Types::s_sJoystick_Static_Message_Command);
    ShowAndWait();

    responders->OnSettingsButtonPressed();
    Frame();
    EXPECT_EQ(menu->GetMenuState(), State::_IDLEIN_SETTINGS);
    EXPECT_EQ(SelectedName(ui), "MasterVolume");
    ASSERT_FALSE(preview.empty());
    EXPECT_TRUE(preview.back()) << "the touch sticks preview the settings";

    eng::GameObject* panel = Child(menu->gameObject(), "Screen/Settings/Panel");
    auto toggle = [&](const char* n) { return Child(panel, n)->GetComponent<eng::Toggle>(); };
    auto slider = [&](const char* n) { return Child(panel, n)->GetComponent<eng::Slider>(); };
    EXPECT_TRUE(toggle("StaticSticks")->IsOn());
    EXPECT_FALSE(toggle("LeftHandMode")->IsOn());
    EXPECT_TRUE(toggle("BatterySaver")->IsOn());
    EXPECT_FALSE(toggle("Bloom")->IsOn());
    EXPECT_FLOAT_EQ(slider("StickOpacity")->Value(), 0.4f);
    EXPECT_FLOAT_EQ(slider("MasterVolume")->Value(), 0.3f);
    EXPECT_FLOAT_EQ(slider("MusicVolume")->Value(), 0.6f);
    EXPECT_FLOAT_EQ(slider("EffectsVolume")->Value(), 0.9f);
    EXPECT_EQ(opacity.count + sticks.count, 0) << "values set from code fire nothing";
    EXPECT_FALSE(store->HasKey(Types::s_sOpacity_Message_Command));
    EXPECT_FALSE(store->HasKey(Types::s_sJoystick_Static_Message_Command));
    EXPECT_TRUE(Shows("SETTINGS"));
    EXPECT_TRUE(Shows("BLOOM"));

    // Down walks every control in order and ends on the back button; up walks back.
    const char* order[] = {"MusicVolume",  "EffectsVolume", "StickOpacity", "StaticSticks",
                           "LeftHandMode", "BatterySaver",  "Bloom",        "Back"};
    for (const char* name : order) {
        Navigate(0, -1);
        EXPECT_EQ(SelectedName(ui), name);
    }
    Navigate(0, 1);
    EXPECT_EQ(SelectedName(ui), "Bloom");
    EXPECT_EQ(opacity.count + sticks.count, 0) << "moving over the controls changes nothing";
}

TEST_F(MainMenuScreenTest, ChangingSettingsStoresThemAndTheySurviveARestart) {
    bool bloom = true, saver = false;
    float master = -1;
    UiGameLink::Get().setBloom = [&](bool b) { bloom = b; };
    UiGameLink::Get().setBatterySaver = [&](bool b) { saver = b; };
    UiGameLink::Get().setMasterVol = [&](float v) { master = v; };
    EventCounter opacity(Types::s_sOpacity_Message_Command), leftHand(Types::s_sLeft_Hand_Mode_Message_Command);
    ShowAndWait();
    responders->OnSettingsButtonPressed();
    Frame();
    eng::GameObject* panel = Child(menu->gameObject(), "Screen/Settings/Panel");

    // The player's own changes: a tap on a toggle, left / right on a selected slider.
    Tap(Child(panel, "LeftHandMode"));
    Tap(Child(panel, "Bloom"));
    Tap(Child(panel, "BatterySaver"));
    ui.SetSelected(Child(panel, "StickOpacity"));
    Navigate(-1, 0);
    ui.SetSelected(Child(panel, "MasterVolume"));
    Navigate(-1, 0);

    EXPECT_TRUE(GameGlobals::s_bLeftHandModeSetting);
    EXPECT_EQ(leftHand.count, 1);
    EXPECT_FALSE(bloom);
    EXPECT_TRUE(saver);
    EXPECT_NEAR(GameGlobals::s_fTouchControlOpacity, 0.95f, 1e-4f);
    EXPECT_EQ(opacity.count, 1);
    EXPECT_NEAR(master, 0.95f, 1e-4f) << "the master slider goes to the audio manager";
    EXPECT_EQ(store->GetInt(Types::s_sLeft_Hand_Mode_Message_Command, -1), 1);
    EXPECT_EQ(store->GetInt(Types::s_sBloom_Setting_PlayerPrefs_Key, -1), 0);
    EXPECT_EQ(store->GetInt(Types::s_sBattery_Saver_Mode_PlayerPrefs_Key, -1), 1);
    EXPECT_GE(Count(EUiSound::_BUTTON_CLICKED), 4) << "settings button and each switch click";

    // UI_Back leaves the settings and saves what the sliders changed.
    Cancel();
    Frame();
    EXPECT_EQ(menu->GetMenuState(), State::_IDLEIN_BUTTONS);
    EXPECT_FALSE(responders->inSettingsMode);
    EXPECT_FALSE(preview.back());
    EXPECT_EQ(SelectedName(ui), "Play");

    Reopen();
    GameGlobals::LoadSettingsPlayerPrefs();
    EXPECT_TRUE(GameGlobals::s_bLeftHandModeSetting);
    EXPECT_FALSE(GameGlobals::s_bBloomSetting);
    EXPECT_TRUE(GameGlobals::s_bBatterySaverModeSetting);
    EXPECT_NEAR(GameGlobals::s_fTouchControlOpacity, 0.95f, 1e-4f);
}

TEST_F(MainMenuScreenTest, CreditsOpenFromTheirButtonAndAnyButtonLeavesThem) {
    ShowAndWait();
    responders->OnCreditsButtonPressed();
    Frame();
    EXPECT_EQ(menu->GetMenuState(), State::_IDLEIN_CREDITS);
    EXPECT_TRUE(Shows("THANK YOU FOR PLAYING!"));
    Frame();
    Submit();
    Frame();
    EXPECT_EQ(menu->GetMenuState(), State::_IDLEIN_BUTTONS);
    EXPECT_EQ(SelectedName(ui), "Play");
}

TEST_F(UiScreenTest, GameBMenuFadesItsCanvasAndHasNoCredits) {
    auto* menu = SpawnScreen<MainMenu_Braklan>("UI_MainMenu_Brakkus");
    ASSERT_NE(menu, nullptr);
    auto* responders = menu->GetComponent<UI_MainMenu_Brakkus_ButtonResponders>();
    ASSERT_NE(responders, nullptr);
    Frame();
    ASSERT_TRUE(menu->m_gcCanvasGroup);
    menu->OnShow();
    Frames(25);
    EXPECT_EQ(menu->GetMenuState(), State::_IDLEIN_BUTTONS);
    EXPECT_GE(menu->m_gcCanvasGroup->alpha, 0.99f);
    EXPECT_EQ(SelectedName(ui), "Play") << "the input object's first selection";
    EXPECT_FALSE(Shows("CREDITS"));

    EventCounter table(Types::s_sMenu_ShowHighScoreTableBrakkus);
    responders->OnButtonHighScoresPress();
    EXPECT_EQ(table.count, 1);

    responders->OnSettingsButtonPressed();
    Frame();
    EXPECT_EQ(menu->GetMenuState(), State::_IDLEIN_SETTINGS);
    Tap(Child(menu->gameObject(), "Screen/Settings/Panel/StaticSticks"));
    EXPECT_TRUE(GameGlobals::s_bJoystickStaticSetting) << "game B's settings use the same operations";
    Cancel();
    Frame();
    EXPECT_EQ(menu->GetMenuState(), State::_IDLEIN_BUTTONS);
}

}  // namespace
}  // namespace screentest
