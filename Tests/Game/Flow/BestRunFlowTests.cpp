// A game that enters the high-score table keeps its replay beside the preferences file, from
// the game's first step to its last, and the replays follow their rows as the table changes.
#include "FlowTestKit.h"

#include <algorithm>

#include "Global/Core/BestRuns.h"
#include "Player/PlayerState.h"
#include "UI/HighScore_Quelkus.h"

namespace flowtest {
namespace {

class BestRunFlowTest : public FlowTest {
protected:
    /// Game B's table holds 10, 20 .. 100, so a small score qualifies.
    void LowTable() {
        for (size_t k = 0; k < GameGlobals::s_aBrakkusHighScores.size(); ++k)
            GameGlobals::s_aBrakkusHighScores[k] = {10u * (k + 1), "ABC"};
    }
    void PlayBrakkus() { BootToBrakkusGame([this] { LowTable(); }); }
    /// Plays a few seconds with the ship moving, scores `iScore` and quits to the table; a
    /// qualifying score takes the initials "AAA".
    void FinishGameScoring(uint32_t iScore) {
        RunSeconds(2.5f);
        for (int i = 0; i < 40; ++i) {
            Sys().input.SetScriptedVector("Move", {0.6f, -0.4f});
            RunFrames(1);
        }
        RunSeconds(0.5f);
        auto* ps = dynamic_cast<PlayerState*>(Game()->GetPlayerState());
        ASSERT_NE(ps, nullptr);
        ps->m_iScore = iScore;
        Messenger::Invoke(Types::s_sGF_BeginExitGame);
        ASSERT_TRUE(RunUntilState(EGameStates::_BRAKKUS_HIGHSCORE_IN, 6.0f));
        if (!GameGlobals::s_bBrakkusHighScoreEntryThisGo) return;
        for (int i = 0; i < 3; ++i) {
            Press("Confirm");
            RunFrames(6);
        }
        ASSERT_TRUE(Game()->GetHighScoreBrakkus()->IsShowingTable());
    }
    std::filesystem::path Row(int iRow) const { return BestRuns::FilePath(BestRuns::Folder(), true, iRow); }
    int ReplayCount() const {
        int iCount = 0;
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
    EXPECT_EQ(replay.checks.back().step, replay.steps) << "the last step is checked";
    EXPECT_NE(replay.checks.back().state.find(" score=55 "), std::string::npos) << replay.checks.back().state;
    EXPECT_GT(replay.steps, 180u) << "from the game's start, not from the last second";
    EXPECT_LT(replay.steps, 400u) << "the game only, not the menus before it";
    const auto& events = replay.input.Events();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const eng::InputScriptEvent& e) {
        return e.action == "Move" && e.value == eng::Vec2{0.6f, -0.4f} && e.frame > 1;
    })) << replay.input.Format();
    EXPECT_FALSE(std::any_of(replay.prefs.begin(), replay.prefs.end(),
                             [](const std::string& line) { return line.find("\"AAA\"") != std::string::npos; }))
        << "the preferences as the game started, before its own entry";
    EXPECT_EQ(BestRuns::Finished(), nullptr) << "written once, then forgotten";
}

TEST_F(BestRunFlowTest, AGameThatMissesTheTableKeepsNothing) {
    PlayBrakkus();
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
    EXPECT_EQ(moved.checks, first.checks) << "the 55 game's replay moved with its entry";
    ASSERT_EQ(BestRuns::Load(BestRuns::Folder(), true, 6, second, sMessage), BestRuns::ELoad::_READY);
    EXPECT_NE(second.checks.back().state.find(" score=75 "), std::string::npos);
    EXPECT_EQ(ReplayCount(), 2);
}

}  // namespace
}  // namespace flowtest
