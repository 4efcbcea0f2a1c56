// The replays kept beside the preferences file for the rows of the high-score tables: where
// they go, how they follow their rows, and which of them a player may watch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "GamePrefsFolder.h"
#include "Global/Core/BestRuns.h"
#include "Global/Core/GameGlobals.h"

namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class BestRunsFiles : public ::testing::Test {
public:
    void SetUp() override {
        prefs.Restart();
        std::filesystem::create_directories(prefs.folder);
        BestRuns::Forget();
    }
    void TearDown() override { BestRuns::Forget(); }

    std::filesystem::path Row(bool bBrakkus, int iRow) const {
        return BestRuns::FilePath(prefs.folder, bBrakkus, iRow);
    }
    /// Every row of the game holds a file naming the row it was written for.
    void FillRows(bool bBrakkus) {
        for (int k = 0; k < BestRuns::s_iRows; ++k) std::ofstream(Row(bBrakkus, k)) << "row " << k;
    }
    /// A replay that reads, of the game and the version given.
    void WriteReplay(bool bBrakkus, int iRow, const std::string& sVersion, std::string_view sGame) {
        eng::Replay replay;
        replay.version = sVersion;
        replay.run = {{std::string(BestRuns::s_sRunGame), std::string(sGame)},
                      {std::string(BestRuns::s_sRunRandom), "00000000000000a1 00000000000000b2"}};
        replay.steps = 120;
        replay.checks = {{60, "rng=1 score=10"}, {120, "rng=2 score=20"}};
        std::string error;
        ASSERT_TRUE(BestRuns::WriteFile(Row(bBrakkus, iRow), replay.Format(), error)) << error;
    }

    GamePrefsFolder prefs{"bestruns-"};
};

TEST_F(BestRunsFiles, NamesComeFromTheGameAndTheRowOnly) {
    EXPECT_EQ(BestRuns::FileName(false, 0), "bestrun-quellan-0.replay");
    EXPECT_EQ(BestRuns::FileName(true, 9), "bestrun-brakkus-9.replay");
    EXPECT_EQ(BestRuns::Folder(), prefs.store->FilePath().parent_path()) << "beside the preferences file";
}

// A new entry at row i: rows 1..i move down one, row 0's replay leaves with its entry, the rows
// above i keep theirs, and row i is left free for the new game's replay.
class BestRunsMoveDown : public BestRunsFiles, public ::testing::WithParamInterface<int> {};

TEST_P(BestRunsMoveDown, RowsBelowTheNewEntryMoveDownAndTheLowestLeaves) {
    const int iRow = GetParam();
    FillRows(true);
    FillRows(false);
    BestRuns::MoveDown(prefs.folder, true, iRow);
    for (int k = 0; k < iRow; ++k) EXPECT_EQ(ReadText(Row(true, k)), "row " + std::to_string(k + 1)) << "row " << k;
    EXPECT_FALSE(std::filesystem::exists(Row(true, iRow))) << "the new entry's row waits for its own replay";
    for (int k = iRow + 1; k < BestRuns::s_iRows; ++k) EXPECT_EQ(ReadText(Row(true, k)), "row " + std::to_string(k));
    for (int k = 0; k < BestRuns::s_iRows; ++k)
        EXPECT_EQ(ReadText(Row(false, k)), "row " + std::to_string(k)) << "the other game's replays stay";
    int iFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(prefs.folder))
        iFiles += entry.path().filename().string().starts_with("bestrun-brakkus-");
    EXPECT_EQ(iFiles, BestRuns::s_iRows - 1) << "never more than ten, no temporary file left";
}

INSTANTIATE_TEST_SUITE_P(EveryRow, BestRunsMoveDown, ::testing::Values(0, 1, 4, 9));

TEST_F(BestRunsFiles, RowsWithoutReplaysMoveAsGaps) {
    std::ofstream(Row(true, 3)) << "row 3";
    BestRuns::MoveDown(prefs.folder, true, 9);
    EXPECT_EQ(ReadText(Row(true, 2)), "row 3");
    for (int k : {0, 1, 3, 4, 8, 9}) EXPECT_FALSE(std::filesystem::exists(Row(true, k))) << "row " << k;
}

TEST_F(BestRunsFiles, AnEntryWithNoRecordedGameGetsNoReplay) {
    FillRows(false);
    // No game was recorded: the rows still follow the table, and no replay is made up.
    BestRuns::EnteredTable(false, 5);
    EXPECT_FALSE(std::filesystem::exists(Row(false, 5)));
    EXPECT_EQ(ReadText(Row(false, 4)), "row 5");
}

TEST_F(BestRunsFiles, WritingReplacesTheOldFileWholeAndLeavesNoTemporaryFile) {
    std::ofstream(Row(true, 2)) << "an older and much longer replay text";
    std::string error;
    ASSERT_TRUE(BestRuns::WriteFile(Row(true, 2), "new", error)) << error;
    EXPECT_EQ(ReadText(Row(true, 2)), "new");
    std::filesystem::path temp = Row(true, 2);
    temp += ".tmp";
    EXPECT_FALSE(std::filesystem::exists(temp));
    EXPECT_FALSE(BestRuns::WriteFile(prefs.folder / "no-such-folder" / "x.replay", "new", error));
    EXPECT_FALSE(error.empty());
}

struct RefusalCase {
    const char* name;
    std::function<void(BestRunsFiles&)> write;  // what lies in row 4 of game B
    BestRuns::ELoad expected;
    const char* message;
};

TEST_F(BestRunsFiles, OnlyAReplayOfThisVersionAndGameIsWatched) {
    const RefusalCase cases[] = {
        {"this version", [](BestRunsFiles& t) { t.WriteReplay(true, 4, BestRuns::ThisVersion(), "brakkus"); },
         BestRuns::ELoad::_READY, ""},
        {"no file", [](BestRunsFiles&) {}, BestRuns::ELoad::_NONE, ""},
        {"another version", [](BestRunsFiles& t) { t.WriteReplay(true, 4, "Quellan 0.0.1", "brakkus"); },
         BestRuns::ELoad::_REFUSED, "REPLAY FROM ANOTHER VERSION"},
        {"another game", [](BestRunsFiles& t) { t.WriteReplay(true, 4, BestRuns::ThisVersion(), "quellan"); },
         BestRuns::ELoad::_REFUSED, "REPLAY DAMAGED"},
        {"not a replay", [](BestRunsFiles& t) { std::ofstream(t.Row(true, 4)) << "hello"; }, BestRuns::ELoad::_REFUSED,
         "REPLAY DAMAGED"},
        {"cut short", [](BestRunsFiles& t) { std::ofstream(t.Row(true, 4)) << "replay 1\nseed 0\n"; },
         BestRuns::ELoad::_REFUSED, "REPLAY DAMAGED"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(Row(true, 4));
        c.write(*this);
        eng::Replay replay;
        std::string sMessage;
        EXPECT_EQ(BestRuns::Load(prefs.folder, true, 4, replay, sMessage), c.expected);
        EXPECT_EQ(sMessage, c.message);
        if (c.expected == BestRuns::ELoad::_READY) {
            const auto start = BestRuns::StartPosition(replay);
            ASSERT_TRUE(start);
            EXPECT_EQ(*start, (eng::Random::Position{0xa1, 0xb2}));
        }
    }
}

}  // namespace
