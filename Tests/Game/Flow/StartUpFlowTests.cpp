// Start-up: the game instance, the splash screen, game select, and the state machine's rules.
#include "FlowTestKit.h"

namespace flowtest {
namespace {

TEST_F(FlowTest, StartUpGoesFromSplashToGameSelectAfterSixteenSeconds) {
    Boot();
    EXPECT_TRUE(Logged().Contains("GameInstance created! Welcome to Quellan"));
    // One frame leaves the machine in the enter state with the splash load pending; the second
    // completes the load and moves it to _SPLASHSCREEN_IN.
    RunFrames(2);
    EXPECT_EQ(State(), EGameStates::_SPLASHSCREEN_IN);
    EXPECT_TRUE(SceneLoaded("SplashScreen"));
    EXPECT_TRUE(Logged().Contains("Attempting to load: SplashScreen"));
    ASSERT_NE(LoadingScreen::Instance(), nullptr);
    EXPECT_FALSE(LoadingScreen::Instance()->IsShowingLoadingIcon());

    // Stops half a second short of the 16 s splash, so the state must still be unchanged. The wait
    // that follows allows one more second, which catches a splash that ends too early as well as
    // one that overruns.
    RunSeconds(15.5f);
    EXPECT_EQ(State(), EGameStates::_SPLASHSCREEN_IN) << "the splash lasts 16 s";
    ASSERT_TRUE(RunUntilState(EGameStates::_GAME_SELECT_IN, 1.0f));
    EXPECT_TRUE(SceneLoaded("MainMenu"));
    EXPECT_FALSE(SceneLoaded("SplashScreen"));
    EXPECT_TRUE(GameGlobals::TestGameEvent(Types::s_iGE_BrakkusUnlocked));
    EXPECT_FALSE(LoadingScreen::Instance()->IsShowingLoadingIcon());

    // The whole sequence is compared, not just looked up line by line, so an extra, missing,
    // repeated or reordered state fails the test.
    const std::vector<std::string> expected = {"GameState: SplashScreen_Enter", "GameState: SplashScreen_In",
                                               "GameState: SplashScreen_Exit", "GameState: GameSelect_Enter",
                                               "GameState: GameSelect_In"};
    std::vector<std::string> states;
    for (const auto& [level, text] : Logged().Lines())
        if (text.rfind("GameState: ", 0) == 0) states.push_back(text);
    EXPECT_EQ(states, expected);
}

}  // namespace
}  // namespace flowtest

namespace flowtest {
namespace {

// The check hangs on the per-frame hook, set before boot, so it also covers the frames in the
// middle of a transition. The round trip from game select to the Brakkus menu and back makes old
// state objects give way to new ones.
TEST_F(FlowTest, AfterEveryChangeExactlyOneStateObjectNamedFromTheTable) {
    int iChecked = 0;
    std::string failure;
    m_afterFrame = [&] {
        // Frames before the machine and its state object exist are skipped. After the first
        // mismatch nothing more is checked, so the message describes the original failure and not
        // a later consequence.
        if (!Machine() || !GameStateManager::m_goGameState || !failure.empty()) return;
        const std::vector<std::string> objects = StateObjects();
        // The enum value is the index into the name table, so the two must keep the same order.
        const auto expected = GameStateManager::m_aGameStateNames[static_cast<size_t>(State())];
        if (objects.size() != 1 || objects[0] != expected)
            failure = "state " + std::string(expected) + ": found " + std::to_string(objects.size()) + " state objects";
        ++iChecked;
    };
    BootToGameSelect();
    Messenger::Invoke(Messenger::s_sBrakkusSelected);
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_MAINMENU_IN, 2.0f));
    Messenger::Invoke(Types::s_sMenu_ExitToSelect);
    ASSERT_TRUE(RunUntilState(EGameStates::_GAME_SELECT_IN, 2.0f));
    EXPECT_TRUE(failure.empty()) << failure;
    // Guards against a pass in which the hook hardly ran: 60 * 16 = 960 checks is the length of
    // the splash at 60 frames a second.
    EXPECT_GT(iChecked, 60 * 16);
}

TEST_F(FlowTest, AChangeRequestedDuringALoadIsRefusedAndTheLoadCompletes) {
    Boot();
    RunFrames(1);  // the enter state has asked for the splash scene
    ASSERT_TRUE(Machine()->m_bWaitingForLoad);
    EXPECT_FALSE(Machine()->CanChangeState());
    Machine()->ChangeState(EGameStates::_GAME_SELECT_ENTER, "", true);
    EXPECT_EQ(Logged().Count("Change State called while waiting to load!"), 1);
    EXPECT_EQ(State(), EGameStates::_SPLASHSCREEN_ENTER);
    // The pending load finishes on this frame and leads to the splash state, which shows that the
    // refused request was not queued for later.
    RunFrames(1);
    EXPECT_EQ(State(), EGameStates::_SPLASHSCREEN_IN);
    EXPECT_TRUE(Machine()->CanChangeState());
}

TEST_F(FlowTest, ChangingStateWithoutASceneKeepsTheContentScene) {
    BootToGameSelect();
    // The empty string means no scene is requested, so MainMenu, loaded for game select, has to
    // stay.
    Machine()->ChangeState(EGameStates::_BRAKKUS_MAINMENU_ENTER, "", true);
    RunFrames(2);
    EXPECT_TRUE(SceneLoaded("MainMenu"));
    EXPECT_EQ(StateObjects(), std::vector<std::string>{"GS_Brakkus_MainMenu_Enter"});
}

// Settings read at start-up, with the frame-rate and bloom requests they make.
struct SettingsCase {
    const char* name;
    // Written to the preferences before boot. A key left out of the list tests the default for
    // that setting.
    std::vector<std::pair<const char*, int>> storedInts;
    bool bLeftHand, bBatterySaver, bBloom, bStatic;
};

class StartUpSettingsTest : public FlowTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(StartUpSettingsTest, StoredSettingsApplyAtStartUp) {
    const SettingsCase& c = GetParam();
    // Has to come before Boot(), because the settings are read during start-up.
    for (const auto& [key, value] : c.storedInts) m_prefs->SetInt(key, value);
    Boot();
    RunFrames(1);
    EXPECT_FLOAT_EQ(GameGlobals::s_fTouchControlOpacity, 1.0f);
    EXPECT_EQ(GameGlobals::s_bLeftHandModeSetting, c.bLeftHand);
    EXPECT_EQ(GameGlobals::s_bBatterySaverModeSetting, c.bBatterySaver);
    EXPECT_EQ(GameGlobals::s_bJoystickStaticSetting, c.bStatic);
    EXPECT_EQ(GameGlobals::s_bBloomSetting, c.bBloom);
    EXPECT_EQ(world->time().targetFrameRate, c.bBatterySaver ? 30 : 60);
    EXPECT_EQ(world->time().vSyncCount, c.bBatterySaver ? 0 : 1);
    EXPECT_EQ(Sys().renderer.Bloom(), c.bBloom);
    // The fixed step is the same in each case, so battery saver halves the frame rate from 60 to
    // 30 without changing the simulation step.
    EXPECT_FLOAT_EQ(world->time().fixedDeltaTime, 1.0f / 60.0f);
}

// FirstRun stores nothing and so pins the defaults: bloom on, the other three off. BloomAnyNonZero
// stores 7 to show that a stored value counts as on when it is non-zero, not only when it is 1.
// The case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpSettingsTest,
    ::testing::Values(
        SettingsCase{"FirstRun", {}, false, false, true, false},
        SettingsCase{"OnlyLeftHandMode", {{"LEFT_HAND_MODE_SETTING_CHANGED", 1}}, true, false, true, false},
        SettingsCase{"BloomOff", {{"BLOOM_SETTING_CHANGED", 0}}, false, false, false, false},
        SettingsCase{"BloomAnyNonZero", {{"BLOOM_SETTING_CHANGED", 7}}, false, false, true, false},
        SettingsCase{"BatterySaver", {{"BATTERY_SAVER_MODE_SETTING_CHANGED", 1}}, false, true, true, false},
        SettingsCase{"StaticSticks", {{"JOYSTICK_STATIC_SETTING_CHANGED", 1}}, false, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowTest, DevelopmentStartOpensTheLevelAndStartsItsGame) {
    std::string error;
    // The request is made before Boot(), which then goes to the level and never enters the splash
    // state.
    ASSERT_TRUE(GameStateManager::RequestDevelopmentStart("Lvl_Brakkus", true, error)) << error;
    Boot();
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_GAME_IN, 1.0f));
    EXPECT_TRUE(Logged().Contains("GameState: DevModeEnterLevel"));
    EXPECT_FALSE(Logged().Contains("GameState: SplashScreen_Enter"));
    EXPECT_TRUE(SceneLoaded("Lvl_Brakkus"));
    EXPECT_FALSE(Game()->m_bIsQuellan());
    EXPECT_EQ(world->Find("P_SceneID"), nullptr) << "the marker removes itself in a normal run";
}

TEST_F(FlowTest, DevelopmentStartRefusesAnUnknownLevel) {
    std::string error;
    EXPECT_FALSE(GameStateManager::RequestDevelopmentStart("Lvl_Nowhere", false, error));
    EXPECT_NE(error.find("Lvl_Nowhere"), std::string::npos) << error;
    EXPECT_NE(error.find("Lvl_Level1"), std::string::npos) << error;
    EXPECT_NE(error.find("Lvl_Brakkus"), std::string::npos) << error;
    // After the refusal, a normal boot must still reach the splash, so the failed request may
    // leave nothing behind.
    Boot();
    RunFrames(2);
    EXPECT_EQ(State(), EGameStates::_SPLASHSCREEN_IN);
}

TEST_F(FlowTest, ALevelOpenedOnItsOwnBringsUpTheRootAndStartsThatLevel) {
    // There is no Boot() in this test: loading the level scene must itself bring up the root, and
    // permission has to be granted before that load.
    DevModeCheck::SetDevelopmentStartAllowed(true);
    ASSERT_NE(world->LoadSceneNow("Lvl_Level1"), nullptr) << world->FatalReason();
    ASSERT_TRUE(RunUntilState(EGameStates::_GAME_IN, 1.0f));
    EXPECT_TRUE(Logged().Contains("GameState: DevModeEnterLevel"));
    EXPECT_TRUE(SceneLoaded("Lvl_Level1"));
    EXPECT_TRUE(Game()->m_bIsQuellan());
}

}  // namespace
}  // namespace flowtest
