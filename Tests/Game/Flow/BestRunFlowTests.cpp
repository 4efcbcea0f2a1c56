// A game that enters the high-score table keeps its replay beside the preferences file, from
// the game's first step to its last, and the replays follow their rows as the table changes.
// WATCH on the table plays a kept run inside the running game, checked as it goes.
#include "FlowTestKit.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "Global/Autoplay.h"
#include "Global/Core/BestRuns.h"
#include "Global/WatchRun.h"
#include "Player/PlayerState.h"
#include "UI/GameOverScreen.h"
#include "UI/HighScore_Quelkus.h"
#include "UI/InGamePauseScreen.h"
#include "UI/UI_SetNoHighScoreText.h"

namespace flowtest {
namespace {

// Plays real games of Brakkus and looks at the replay files kept for its table. Scores are set by
// hand just before quitting, so each test decides which row its game lands in.
class BestRunFlowTest : public FlowTest {
protected:
    /// Game B's table holds 10, 20 .. 100, so a small score qualifies.
    void LowTable() {
        // Rows ascend, so the best score is in the last one and row 4 holds 50. A new score pushes
        // out row 0 and moves the rows below it down: 55 beats the 50 in row 4 but not the 60 in
        // row 5, so it lands in row 4.
        for (size_t k = 0; k < GameGlobals::s_aBrakkusHighScores.size(); ++k)
            GameGlobals::s_aBrakkusHighScores[k] = {10u * (k + 1), "ABC"};
    }
    void PlayBrakkus() {
        // The table is filled from a callback during the boot, because the game loads its own
        // tables at the first frame and the low scores have to be in place after that.
        BootToBrakkusGame([this] { LowTable(); });
    }
    /// Plays a few seconds with the ship moving, scores `iScore` and quits to the table; a
    /// qualifying score takes the initials "AAA".
    void FinishGameScoring(uint32_t iScore) {
        RunSeconds(2.5f);
        for (int i = 0; i < 40; ++i) {
            // The vector is set again for each of the 40 frames. It gives the recorder a
            // distinctive Move value that a test can look for in the replay afterwards.
            Sys().input.SetScriptedVector("Move", {0.6f, -0.4f});
            RunFrames(1);
        }
        RunSeconds(0.5f);
        auto* ps = dynamic_cast<PlayerState*>(Game()->GetPlayerState());
        ASSERT_NE(ps, nullptr);
        // Set at the last moment, so whatever was scored during play does not change the row the
        // game ends up in.
        ps->m_iScore = iScore;
        Messenger::Invoke(Types::s_sGF_BeginExitGame);
        ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_HIGHSCORE_IN, 6.0f));
        // A score that misses the table has no initials to enter, so there is nothing to confirm.
        // Callers that expected an entry find out from their own checks.
        if (!GameGlobals::s_bBrakkusHighScoreEntryThisGo) return;
        // One Confirm for each of the three initials, which accepts the letter offered. The frames
        // in between keep the presses apart.
        for (int i = 0; i < 3; ++i) {
            Press("Confirm");
            RunFrames(6);
        }
        ASSERT_TRUE(Game()->GetHighScoreBrakkus()->IsShowingTable());
    }
    // The true argument selects the Brakkus table. The same flag is passed to Load and BestRow.
    std::filesystem::path Row(int iRow) const { return BestRuns::FilePath(BestRuns::Folder(), true, iRow); }
    int ReplayCount() const {
        int iCount = 0;
        // Each row's file is looked for separately and the bool adds 0 or 1, so a replay left
        // behind in the wrong row is counted too.
        for (int k = 0; k < BestRuns::s_iRows; ++k) iCount += std::filesystem::exists(Row(k));
        return iCount;
    }
};

TEST_F(BestRunFlowTest, AGameThatEntersTheTableKeepsItsReplayToItsLastStep) {
    PlayBrakkus();
    FinishGameScoring(55);  // between 50 and 60: row 4
    ASSERT_EQ(GameGlobals::s_aBrakkusHighScores[4]._iScore, 55u);
    ASSERT_TRUE(std::filesystem::exists(Row(4)));
    EXPECT_EQ(ReplayCount(), 1) << "the rows scored elsewhere have no replay";

    eng::Replay replay;
    std::string sMessage;
    ASSERT_EQ(BestRuns::Load(BestRuns::Folder(), true, 4, replay, sMessage), BestRuns::ELoad::_READY) << sMessage;
    EXPECT_EQ(replay.Run(BestRuns::s_sRunGame), "brakkus");
    ASSERT_FALSE(replay.checks.empty());
    // With a check on the very last step, a replay that drifts near its end is still noticed when
    // it is watched.
    EXPECT_EQ(replay.checks.back().step, replay.steps) << "the last step is checked";
    // The spaces on both sides matter: without them a score of 155 or 550 would match as well.
    EXPECT_NE(replay.checks.back().state.find(" score=55 "), std::string::npos) << replay.checks.back().state;
    // FinishGameScoring plays 2.5 s, 40 frames and 0.5 s, which at 60 steps a second is 150 + 40 +
    // 30 = 220 steps before the exit. The bounds of 180 and 400 leave room for the start and the
    // exit but not for the menus.
    EXPECT_GT(replay.steps, 180u) << "from the game's start, not from the last second";
    EXPECT_LT(replay.steps, 400u) << "the game only, not the menus before it";
    const auto& events = replay.input.Events();
    // Looks for the scripted stick value at a frame after the first, which shows that input was
    // recorded while the game ran and not only as a starting state.
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const eng::InputScriptEvent& e) {
        return e.action == "Move" && e.value == eng::Vec2{0.6f, -0.4f} && e.frame > 1;
    })) << replay.input.Format();
    // The initials are entered after the game. Finding them in the recorded preferences would mean
    // that these were captured too late, and a replay would start from a different state.
    EXPECT_FALSE(std::any_of(replay.prefs.begin(), replay.prefs.end(), [](const std::string& line) {
        return line.find("\"AAA\"") != std::string::npos;
    })) << "the preferences as the game started, before its own entry";
    EXPECT_EQ(BestRuns::Finished(), nullptr) << "written once, then forgotten";
}

TEST_F(BestRunFlowTest, AGameThatMissesTheTableKeepsNothing) {
    PlayBrakkus();
    // The lowest row holds 10, so a score of 5 cannot enter.
    FinishGameScoring(5);
    EXPECT_FALSE(GameGlobals::s_bBrakkusHighScoreEntryThisGo);
    EXPECT_EQ(ReplayCount(), 0);
}

TEST_F(BestRunFlowTest, ABetterGameMovesTheOlderReplayDownWithItsEntry) {
    PlayBrakkus();
    FinishGameScoring(55);  // row 4
    ASSERT_TRUE(std::filesystem::exists(Row(4)));
    eng::Replay first;
    std::string sMessage;
    ASSERT_EQ(BestRuns::Load(BestRuns::Folder(), true, 4, first, sMessage), BestRuns::ELoad::_READY);

    // The second game is started through the menus of the same running program, so anything the
    // first recording left behind would affect it.
    Press("Confirm");
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_MAINMENU_IN, 2.0f));
    RunFrames(30);
    Press("Submit");
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_GAME_IN, 3.0f));
    FinishGameScoring(75);  // row 6: rows 1..6 move down, 55's entry from 4 to 3
    ASSERT_EQ(GameGlobals::s_aBrakkusHighScores[3]._iScore, 55u);
    ASSERT_EQ(GameGlobals::s_aBrakkusHighScores[6]._iScore, 75u);
    eng::Replay moved, second;
    ASSERT_EQ(BestRuns::Load(BestRuns::Folder(), true, 3, moved, sMessage), BestRuns::ELoad::_READY);
    // The recorded checks serve as the run's fingerprint: equal checks show that this is the first
    // game's file under a new row and not a new recording.
    EXPECT_EQ(moved.checks, first.checks) << "the 55 game's replay moved with its entry";
    ASSERT_EQ(BestRuns::Load(BestRuns::Folder(), true, 6, second, sMessage), BestRuns::ELoad::_READY);
    EXPECT_NE(second.checks.back().state.find(" score=75 "), std::string::npos);
    // Rows 3 and 6 and no others. A copy left behind in row 4 would make it 3.
    EXPECT_EQ(ReplayCount(), 2);
}

// ---- watching --------------------------------------------------------------------------------

class WatchFlowTest : public BestRunFlowTest {
protected:
    HighScore_Braklan* Screen() const { return Game()->GetHighScoreBrakkus(); }
    bool MarkShowing() const {
        // The mark may live in any loaded scene, so all of them are searched. An object that is
        // hidden or already being destroyed does not count as showing.
        for (size_t i = 0; i < world->SceneCount(); ++i)
            for (const auto& o : world->SceneAt(i)->Objects())
                if (o->name == "UI_ReplayMark" && o->ActiveInHierarchy() && !o->IsDestroying()) return true;
        return false;
    }
    /// The score the game-over screen shows ("" when it does not show one).
    std::string GameOverScore() const {
        GameOverScreen* over = Game()->GetGameOverScreen();
        // Any link may be missing: the screen, its text component or the text object. Each of
        // these gives an empty string, so callers can compare without checking for null.
        auto* text = over ? over->gameObject()->GetComponentInChildren<UI_SetNoHighScoreText>() : nullptr;
        return text && text->m_gcNoHigh ? std::string(text->m_gcNoHigh->Text()) : std::string();
    }
    /// The attract mode plays a real game of game B (its pilot scores) into the table; the bot
    /// is gone once the table shows, leaving the player at it.
    void BotGameIntoTable(float fPlaySeconds) {
        Boot();
        RunFrames(2);  // the tables load at the first frame
        LowTable();
        // The low table is already in place by now, so the bot's first modest score is enough to
        // qualify.
        Autoplay* bot = Autoplay::Start(*world, Autoplay::EGameChoice::_BRAKKUS);
        bot->m_fPlaySeconds = fPlaySeconds;
        // The 40 s on top of the play time cover the menus before the game and the exit after it.
        ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_HIGHSCORE_IN, 40.0f + fPlaySeconds));
        ASSERT_TRUE(RunUntil([this] { return Screen()->IsShowingTable(); }, 10.0f)) << "the bot's score entered";
        // The bot would go on pressing buttons and leave the table. With it gone, the next key
        // comes from the test.
        world->Destroy(bot->gameObject());
        RunFrames(2);
    }
    std::string Everything() {
        std::string out;
        for (const auto& [level, line] : Logged().Lines()) out += line + "\n";
        return out;
    }
    /// The log's warnings, for a failure message.
    std::string Warnings() {
        std::string out;
        for (const auto& [level, line] : Logged().Lines())
            if (level != eng::LogLevel::Info) out += line + "\n";
        return out;
    }
    std::string PrefsText() const {
        std::stringstream text;
        // Reads the file from disk and not the store in memory, so the comparison in the tests
        // detects an actual write.
        text << std::ifstream(GameGlobals::Store().FilePath()).rdbuf();
        return text.str();
    }
    /// Rewrites the text of row iRow's replay.
    void Tamper(int iRow, const std::function<void(std::string&)>& edit) {
        std::stringstream text;
        // The temporary stream closes at the end of this statement, so the file is no longer open
        // when it is rewritten below.
        text << std::ifstream(Row(iRow)).rdbuf();
        std::string s = text.str();
        edit(s);
        std::ofstream(Row(iRow), std::ios::trunc) << s;
    }
    /// A game entered in row 4 and its table showing, quickly (its score was set, not earned).
    void ShortGameIntoTable() {
        PlayBrakkus();
        FinishGameScoring(55);
        ASSERT_EQ(Screen()->WatchRow(), 4);
    }
};

TEST_F(WatchFlowTest, WatchFromTheTablePlaysTheRunToItsEndWithTheSameScore) {
    BotGameIntoTable(20.0f);
    const int iRow = Screen()->WatchRow();
    ASSERT_GE(iRow, 0) << "the entry just made offers WATCH" << Everything();
    EXPECT_TRUE(Screen()->IsRowFlashing(static_cast<size_t>(iRow)));
    // A copy by value, so it still holds the rows from before the watch when it is compared at the
    // end.
    const GameGlobals::HighScoreTable table = GameGlobals::s_aBrakkusHighScores;
    const uint64_t iScore = table[static_cast<size_t>(iRow)]._iScore;
    ASSERT_GT(iScore, 0u);

    const std::string sPrefsBefore = PrefsText();
    // R is the WATCH key on the table screen.
    TapKey(SDL_SCANCODE_R);
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_GAME_IN, 5.0f));
    EXPECT_TRUE(WatchRun::Playing());
    EXPECT_TRUE(MarkShowing()) << Everything();
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_GAME_EXIT, 40.0f)) << Warnings();
    // Reaching the exit state shows only that the game ended. This log line shows that the
    // recorded checks agreed along the way.
    EXPECT_TRUE(Logged().Contains("the run played as recorded")) << Warnings();
    EXPECT_EQ(GameOverScore(), std::to_string(iScore)) << "the watched game ends on the recorded score";
    EXPECT_FALSE(WatchRun::Playing());
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_HIGHSCORE_IN, 10.0f));
    EXPECT_TRUE(Screen()->IsShowingTable());
    EXPECT_EQ(Screen()->WatchMessage(), "") << Warnings();
    // Playing has already turned false on the game-over screen. Active is checked only back at the
    // table, once the whole visit is over.
    EXPECT_FALSE(WatchRun::Active());
    EXPECT_FALSE(MarkShowing());
    EXPECT_EQ(GameGlobals::s_aBrakkusHighScores, table) << "watching enters nothing";
    EXPECT_FALSE(GameGlobals::s_bBrakkusHighScoreEntryThisGo);
    EXPECT_EQ(ReplayCount(), 1);
    EXPECT_EQ(PrefsText(), sPrefsBefore) << "watching writes no preferences";
}

// Game A's table and levels take the same path; a run watched a second time in the same process,
// after the level was played and left once more, plays as it did the first time.
TEST_F(WatchFlowTest, AQuellanRunWatchedTwiceEndsOnItsScoreBothTimes) {
    Boot();
    RunFrames(2);
    // The same low scores as LowTable, but in the other game's table, so the bot's result is sure
    // to qualify.
    for (size_t k = 0; k < GameGlobals::s_aQuellanHighScores.size(); ++k)
        GameGlobals::s_aQuellanHighScores[k] = {10u * (k + 1), "ABC"};
    Autoplay* bot = Autoplay::Start(*world, Autoplay::EGameChoice::_QUELLAN);
    const float fPlaySeconds = 40.0f;
    bot->m_fPlaySeconds = fPlaySeconds;
    HighScore_Braklan* table = Game()->GetHighScoreQuellan();
    ASSERT_TRUE(RunUntilState(EGameStates::_QUELLAN_HIGHSCORE_IN, 40.0f + fPlaySeconds));
    ASSERT_TRUE(RunUntil([&] { return table->IsShowingTable(); }, 10.0f)) << "the bot's score entered";
    world->Destroy(bot->gameObject());
    RunFrames(2);
    const int iRow = table->WatchRow();
    ASSERT_GE(iRow, 0) << Everything();
    const uint64_t iScore = GameGlobals::s_aQuellanHighScores[static_cast<size_t>(iRow)]._iScore;
    for (int iTime = 1; iTime <= 2; ++iTime) {
        // Without clearing, the success line logged by the first watch would also satisfy the
        // check for the second.
        Logged().Clear();
        TapKey(SDL_SCANCODE_R);
        ASSERT_TRUE(RunUntilState(EGameStates::_GAME_IN, 5.0f)) << "watch " << iTime;
        ASSERT_TRUE(RunUntilState(EGameStates::_GAME_EXIT, 20.0f + fPlaySeconds)) << "watch " << iTime << Warnings();
        EXPECT_TRUE(Logged().Contains("the run played as recorded")) << "watch " << iTime << Warnings();
        EXPECT_EQ(GameOverScore(), std::to_string(iScore)) << "watch " << iTime;
        ASSERT_TRUE(RunUntilState(EGameStates::_QUELLAN_HIGHSCORE_IN, 10.0f));
        ASSERT_TRUE(RunUntil([&] { return table->IsShowingTable(); }, 5.0f));
        EXPECT_EQ(table->WatchMessage(), "") << Warnings();
    }
}

// A focus loss between two steps pauses the game, and the player quits from the pause screen;
// the kept run pauses at the same step when watched, so it still plays to its recorded end.
TEST_F(WatchFlowTest, ARunPausedByAFocusLossWatchesToItsEnd) {
    Boot();
    RunFrames(2);
    LowTable();
    Autoplay* bot = Autoplay::Start(*world, Autoplay::EGameChoice::_BRAKKUS);
    // Far longer than the test lets it play, so the bot does not end the game by itself before the
    // pause.
    bot->m_fPlaySeconds = 120.0f;
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_GAME_IN, 40.0f));
    RunSeconds(8.0f);  // the pilot scores
    // The bot goes before the pause, so that the pause and the quit come from the window event and
    // the keys below and not from the pilot.
    world->Destroy(bot->gameObject());
    ASSERT_TRUE(RunUntil([] { return GameMode::CanPause(); }, 5.0f));  // not inside a wave change
    WatchRun::OnPauseWorthyEvent(true);                                // as the app hears the window lose focus
    RunFrames(10);
    TapKey(SDL_SCANCODE_DOWN);  // RESUME -> QUIT GAME
    RunFrames(3);
    TapKey(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_HIGHSCORE_IN, 10.0f)) << Everything();
    ASSERT_TRUE(GameGlobals::s_bBrakkusHighScoreEntryThisGo) << "the pilot's score qualifies";
    // One Return for each of the three initials, accepting the letters offered.
    TapKeys({SDL_SCANCODE_RETURN, SDL_SCANCODE_RETURN, SDL_SCANCODE_RETURN}, 1, 5);  // initials
    ASSERT_TRUE(RunUntil([this] { return Screen()->IsShowingTable(); }, 5.0f));
    const int iRow = Screen()->WatchRow();
    ASSERT_GE(iRow, 0) << Everything();
    eng::Replay kept;
    std::string sMessage;
    ASSERT_EQ(BestRuns::Load(BestRuns::Folder(), true, iRow, kept, sMessage), BestRuns::ELoad::_READY) << sMessage;
    // Exactly one pause was stored, together with its cause. Playback needs it to stop at the same
    // step as the recorded game did.
    ASSERT_EQ(kept.pauses.size(), 1u);
    EXPECT_EQ(kept.pauses[0].reason, "focus");

    TapKey(SDL_SCANCODE_R);
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_GAME_IN, 5.0f));
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_GAME_EXIT, 30.0f)) << Warnings();
    EXPECT_TRUE(Logged().Contains("the run played as recorded")) << Warnings();
    EXPECT_EQ(GameOverScore(), std::to_string(GameGlobals::s_aBrakkusHighScores[static_cast<size_t>(iRow)]._iScore));
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_HIGHSCORE_IN, 10.0f));
    EXPECT_EQ(Screen()->WatchMessage(), "") << Warnings();
}

TEST_F(WatchFlowTest, TheAttractModeWatchesTheBestRunAfterAGame) {
    Boot();
    RunFrames(2);
    LowTable();
    Autoplay* bot = Autoplay::Start(*world, Autoplay::EGameChoice::_BRAKKUS);
    bot->m_fPlaySeconds = 15.0f;
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_HIGHSCORE_IN, 60.0f));
    // The bot is left alive here, unlike in the tests above, because its own next move from the
    // table is what starts the watch.
    ASSERT_TRUE(RunUntil([] { return WatchRun::Playing(); }, 30.0f)) << "the next visit watches";
    const uint64_t iBest = GameGlobals::s_aBrakkusHighScores[static_cast<size_t>(BestRuns::BestRow(true))]._iScore;
    std::string sShownScore;
    // The game-over screen comes and goes while RunUntilState is still waiting for the table, so
    // its score is picked up by a hook that runs after each frame.
    m_afterFrame = [this, &sShownScore] {
        if (State() == EGameStates::_BRAKKUS_GAME_EXIT) sShownScore = GameOverScore();
    };
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_HIGHSCORE_IN, 40.0f));
    // The hook holds a reference to a local variable, so it is cleared as soon as it has done its
    // work.
    m_afterFrame = {};
    EXPECT_EQ(Screen()->WatchMessage(), "") << Warnings();
    EXPECT_EQ(sShownScore, std::to_string(iBest)) << "the watched run ends on its recorded score";
    // The counter stays at 1 after the watched run, so only games actually played by the bot are
    // counted.
    EXPECT_EQ(bot->GamesStarted(), 1) << "watching is not a game of its own";
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_GAME_IN, 40.0f)) << "then it plays again";
    EXPECT_FALSE(WatchRun::Active());
}

// One way to spoil a kept replay: the edit changes the file's text in place, and the message is
// what the table must then show.
struct RefusedCase {
    const char* name;
    std::function<void(std::string&)> edit;
    const char* message;
};

class WatchRefusedTest : public WatchFlowTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(WatchRefusedTest, IsRefusedWithAMessageAndTheTableStays) {
    ShortGameIntoTable();
    const GameGlobals::HighScoreTable table = GameGlobals::s_aBrakkusHighScores;
    // The file is changed while the table is already showing, so the refusal depends on the replay
    // being read when WATCH is pressed and not earlier.
    Tamper(4, GetParam().edit);
    TapKey(SDL_SCANCODE_R);
    RunFrames(2);
    // Refused at once, or stopped at its first check that fails: back at the table either way,
    // with the message up as long as the table is.
    ASSERT_TRUE(RunUntil([this] { return Screen()->IsShowingTable() && !WatchRun::Active(); }, 5.0f));
    // The extra second shows that the message stays up instead of flashing by.
    RunSeconds(1.0f);
    EXPECT_EQ(State(), EGameStates::_BRAKKUS_HIGHSCORE_IN);
    EXPECT_TRUE(Screen()->IsShowingTable());
    EXPECT_EQ(Screen()->WatchMessage(), GetParam().message);
    EXPECT_FALSE(MarkShowing());
    EXPECT_EQ(GameGlobals::s_aBrakkusHighScores, table);
    EXPECT_TRUE(std::filesystem::exists(Row(4))) << "a refused replay is kept, not removed";
}

INSTANTIATE_TEST_SUITE_P(
    Replays, WatchRefusedTest,
    ::testing::Values(RefusedCase{"OtherVersion",
                                  [](std::string& s) {
                                      const size_t at = s.find("version ");
                                      // Inserted just before the line break, so the version line
                                      // stays well formed and differs only in its value.
                                      s.insert(s.find('\n', at), "-old");
                                  },
                                  "REPLAY FROM ANOTHER VERSION"},
                      RefusedCase{"Damaged", [](std::string& s) { s = "replay 1\nnot a replay\n"; }, "REPLAY DAMAGED"},
                      RefusedCase{"ChecksDiffer",
                                  [](std::string& s) {
                                      // Finds the check for step 60 first and then the rng field
                                      // that follows it. The 4 skips "rng=", and the 16 characters
                                      // after it are replaced one for one, so the file still
                                      // parses. The run starts normally and fails only when it
                                      // reaches step 60, about a second in.
                                      const size_t at = s.find("rng=", s.find("\ncheck 60 "));
                                      s.replace(at + 4, 16, "0123456789abcdef");
                                  },
                                  WatchRun::s_sMismatch}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST_F(WatchFlowTest, EscapeEndsWatchingBackAtTheTable) {
    ShortGameIntoTable();
    TapKey(SDL_SCANCODE_R);
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_GAME_IN, 5.0f));
    // Lets the run get under way, so that Escape interrupts a playing replay and not its start.
    RunSeconds(0.5f);
    ASSERT_TRUE(WatchRun::Playing());
    TapKey(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_HIGHSCORE_IN, 5.0f));
    EXPECT_TRUE(Screen()->IsShowingTable());
    // Leaving by choice is not a failed replay, so no message may appear at the table.
    EXPECT_EQ(Screen()->WatchMessage(), "");
    EXPECT_FALSE(WatchRun::Active());
    EXPECT_FALSE(MarkShowing());
    EXPECT_FALSE(Game()->GetPauseScreen()->IsShowing()) << "Escape ended the watching, it did not pause";
    // Stopping early neither removes the kept replay nor records a new one.
    EXPECT_EQ(ReplayCount(), 1);
}

}  // namespace
}  // namespace flowtest
