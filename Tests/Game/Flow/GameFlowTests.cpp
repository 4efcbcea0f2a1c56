// Choosing a game, playing it, quitting through the pause screen, the game-over screen and
// the high-score states, driven through the real input actions.
#include "FlowTestKit.h"

#include "UI/GameOverScreen.h"
#include "UI/HighScore_Quelkus.h"
#include "UI/InGamePauseScreen.h"
#include "UI/MainMenu.h"

namespace flowtest {
namespace {

class GameFlowTest : public FlowTest {
protected:
    /// Game select comes up with game A's button selected; game B's is to its right.
    void ChooseBrakkus() {
        BootToGameSelect();
        RunFrames(5);
        Press("Navigate");  // nothing happens without a direction...
        Sys().input.SetScriptedVector("Navigate", {1.0f, 0.0f});
        RunFrames(1);
        RunFrames(2);
        Press("Submit");
        ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_MAINMENU_IN, 2.0f));
    }
    void PlayBrakkus() {
        ChooseBrakkus();
        RunFrames(30);  // the menu has faded in and selected Play
        Press("Submit");
        ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_GAME_IN, 3.0f));
    }
};

TEST_F(GameFlowTest, ChoosingGameBReachesItsMainMenu) {
    ChooseBrakkus();
    EXPECT_FALSE(Game()->m_bIsQuellan());
    MainMenu* menu = Game()->GetMainMenuBrakkus();
    ASSERT_NE(menu, nullptr);
    RunFrames(30);
    EXPECT_EQ(menu->GetMenuState(), MainMenu::EMainMenuState::_IDLEIN_BUTTONS);
    EXPECT_TRUE(Logged().Contains("GameState: rakkus_MainMenu_Enter"));
}

TEST_F(GameFlowTest, PlayLoadsTheArenaAndReachesPlay) {
    PlayBrakkus();
    EXPECT_TRUE(SceneLoaded("Lvl_Brakkus"));
    EXPECT_FALSE(SceneLoaded("MainMenu"));
    EXPECT_TRUE(Logged().Contains("Attempting to load: Lvl_Brakkus"));
    EXPECT_TRUE(Logged().Contains("GameState: Brakkus Game_In"));
    EXPECT_NE(GameMode::GetRoomController(), nullptr) << "the spawn room is the active room";
    EXPECT_FALSE(GameMode::CanPause()) << "no pausing while the opening transition covers the arena";
    RunSeconds(2.5f);
    EXPECT_TRUE(GameMode::CanPause()) << "the first wave is live";
    EXPECT_EQ(StateObjects(), std::vector<std::string>{"GS_Brakkus_Game_In"});
}

TEST_F(GameFlowTest, QuittingThroughThePauseScreenEndsInTheHighScoresAndBackAtTheMenu) {
    PlayBrakkus();
    RunSeconds(2.5f);  // the opening transition forbids pausing until the first wave is live
    ASSERT_TRUE(GameMode::CanPause());
    GameMode::PauseGame();  // what the player's pause press does
    RunFrames(2);
    InGamePauseScreen* pause = Game()->GetPauseScreen();
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(pause->IsShowing());
    EXPECT_TRUE(TimerManager::IsPaused());
    RunFrames(10);
    Sys().input.SetScriptedVector("Navigate", {0.0f, -1.0f});  // Resume -> Quit
    RunFrames(3);
    Press("Submit");

    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_GAME_EXIT, 0.5f));
    EXPECT_FALSE(TimerManager::IsPaused());
    ASSERT_NE(Game()->GetGameOverScreen(), nullptr);
    EXPECT_TRUE(Game()->GetGameOverScreen()->IsShowing());
    EXPECT_FALSE(GameGlobals::s_bBrakkusHighScoreEntryThisGo) << "a score of 0 does not qualify";

    RunSeconds(4.0f);
    EXPECT_EQ(State(), EGameStates::_BRAKKUS_GAME_EXIT) << "the game-over screen stays 4.5 s";
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_HIGHSCORE_IN, 1.5f));
    EXPECT_TRUE(SceneLoaded("MainMenu"));
    EXPECT_FALSE(SceneLoaded("Lvl_Brakkus"));
    EXPECT_FALSE(Game()->GetGameOverScreen()->IsShowing());
    ASSERT_TRUE(Game()->GetHighScoreBrakkus()->IsShowingTable());

    RunFrames(10);
    Press("Confirm");
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_MAINMENU_IN, 1.0f));
    EXPECT_FALSE(Game()->GetHighScoreBrakkus()->IsShowingTable());
    EXPECT_TRUE(Logged().Contains("GameState: Brakkus_HighScore_Exit"));
}

TEST_F(GameFlowTest, TheTableClosesByItselfAfterFourAndAHalfSeconds) {
    PlayBrakkus();
    Messenger::Invoke(Types::s_sGF_BeginExitGame);
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_HIGHSCORE_IN, 6.0f));
    RunSeconds(4.3f);
    EXPECT_EQ(State(), EGameStates::_BRAKKUS_HIGHSCORE_IN);
    EXPECT_TRUE(RunUntilState(EGameStates::_BRAKKUS_MAINMENU_IN, 1.0f));
}

TEST_F(GameFlowTest, AQualifyingScoreTakesThreeInitialsAndStoresThem) {
    ChooseBrakkus();
    // A finished game whose score beat the table's lowest entry.
    GameGlobals::CheckBrakkusHighScore(450000);
    ASSERT_TRUE(GameGlobals::s_bBrakkusHighScoreEntryThisGo);
    Machine()->ChangeState(EGameStates::_BRAKKUS_HIGHSCORE_ENTER, "", true);
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_HIGHSCORE_IN, 0.5f));
    HighScore_Braklan* screen = Game()->GetHighScoreBrakkus();
    ASSERT_TRUE(screen->IsShowingEntry());

    // Up twice ("C"), commit; commit "A"; commit "A".
    for (int i = 0; i < 2; ++i) {
        Sys().input.SetScriptedVector("Navigate", {0.0f, 1.0f});
        RunFrames(1);
        RunFrames(1);
    }
    EXPECT_EQ(screen->GetTextEntry(0)->Text(), "C");
    Press("Confirm");
    RunFrames(6);
    Press("Confirm");
    RunFrames(6);
    Press("Confirm");
    ASSERT_TRUE(screen->IsShowingTable());
    EXPECT_EQ(State(), EGameStates::_BRAKKUS_HIGHSCORE_IN) << "the committing press does not close the table";

    const auto& table = GameGlobals::s_aBrakkusHighScores;
    const auto it = std::find_if(table.begin(), table.end(), [](const SHighScore& e) { return e._iScore == 450000; });
    ASSERT_NE(it, table.end());
    EXPECT_EQ(it->_sName, "CAA");
    bool stored = false;
    for (int k = 0; k < 10; ++k)
        stored |= m_prefs->GetString("BRAKSCORENAME" + std::to_string(k)) == "CAA" &&
                  m_prefs->GetInt("BRAKSCORE" + std::to_string(k)) == 450000;
    EXPECT_TRUE(stored);
    EXPECT_TRUE(RunUntilState(EGameStates::_BRAKKUS_MAINMENU_IN, 5.0f));
}

// The high-score table over a main menu, dismissed by the pad's Back or the on-screen back
// button; either way the menu returns a quarter of a second later.
class MenuTableTest : public GameFlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MenuTableTest, TheTableIsDismissedAndTheMenuComesBack) {
    const bool bOnScreenButton = GetParam();
    ChooseBrakkus();
    RunFrames(30);
    Messenger::Invoke(Types::s_sMenu_ShowHighScoreTableBrakkus);  // what the high-score button sends
    RunFrames(2);
    HighScore_Braklan* table = Game()->GetHighScoreBrakkus();
    ASSERT_TRUE(table->IsShowingTable());
    RunFrames(20);
    EXPECT_TRUE(table->IsShowingTable()) << "no time-out over a menu";
    if (bOnScreenButton) {
        Game()->DismissHighScores = true;
        RunFrames(1);
    } else {
        Sys().input.SetScriptedValue("Back", 1.0f);
        RunFrames(1);
    }
    EXPECT_FALSE(Game()->DismissHighScores);
    RunFrames(12);
    EXPECT_TRUE(table->IsShowingTable()) << "the table goes 0.25 s after the press";
    RunFrames(6);
    EXPECT_FALSE(table->IsShowingTable());
    EXPECT_EQ(State(), EGameStates::_BRAKKUS_MAINMENU_IN);
}

INSTANTIATE_TEST_SUITE_P(BackButtons, MenuTableTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OnScreenBack" : "PadBack"; });

TEST_F(GameFlowTest, MenuEventsHaveOneListenerAfterReturningToTheMenuRepeatedly) {
    ChooseBrakkus();
    for (int i = 0; i < 3; ++i) {
        Messenger::Invoke(Types::s_sMenu_ExitToSelect);
        ASSERT_TRUE(RunUntilState(EGameStates::_GAME_SELECT_IN, 2.0f));
        Messenger::Invoke(Messenger::s_sBrakkusSelected);
        ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_MAINMENU_IN, 2.0f));
    }
    // One press of play reaches one listener: exactly one change to the exit state.
    const int before = Logged().Count("GameState: Brakkus_MainMenu_Exit");
    Messenger::Invoke(Types::s_sMenu_BeginTransitionToGame);
    EXPECT_EQ(Logged().Count("GameState: Brakkus_MainMenu_Exit"), before + 1);
    EXPECT_FALSE(Messenger::DoesMessengerContainEventType(Types::s_sMenu_BeginTransitionToGame));
    EXPECT_EQ(Logged().Count("Change State called while waiting to load!"), 0);
}

}  // namespace
}  // namespace flowtest
