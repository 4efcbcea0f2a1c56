/*
 * Checks that a recorded run survives being written and read back, that damaged text is refused
 * with the line at fault, and that loading tells an unusable path from a broken recording. One
 * sample run feeds both the round trip and the file test. The last test covers how many logic
 * steps a windowed frame owes for the real time that has passed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Engine/App/AppOptions.h"
#include "Engine/App/FramePacer.h"
#include "Engine/App/Replay.h"

namespace eng {
namespace {

// Fills each part of a replay that the round trip compares. The last check sits on step 125, the
// final one, because the end itself is still inside the run; the '#' signs try both a preference's
// name and its value.
Replay SampleReplay() {
    Replay r;
    r.version = "Game 1.2.3";
    r.seed = 42;
    r.run = {{"start", "brakkus"}, {"dev", "god,nodrop"}};
    r.prefs = {"{", "  \"NAME#1\": \"A#B\",", "  \"SCORE\": 100", "}"};
    r.steps = 125;
    r.input.Add(3, "Move", Vec2{0.5f, -1.0f});
    r.input.Add(61, "Fire", 1.0f);
    r.input.Add(120, "Fire", 0.0f);
    r.pauses = {{90, "focus"}};
    r.checks = {{60, "rng=1 score=0"}, {120, "rng=2 score=50"}, {125, "rng=3 score=50"}};
    return r;
}

TEST(Replay, FormatReadsBackAsTheSameRun) {
    const Replay r = SampleReplay();
    Replay back;
    std::string error;
    ASSERT_TRUE(Replay::Parse(r.Format(), back, error)) << error;
    EXPECT_EQ(back.version, r.version);
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.run, r.run);
    EXPECT_EQ(back.prefs, r.prefs);  // '#' inside a preference is text, not a comment
    EXPECT_EQ(back.steps, r.steps);
    EXPECT_EQ(back.input.Events(), r.input.Events());
    EXPECT_EQ(back.pauses, r.pauses);
    EXPECT_EQ(back.checks, r.checks);
    EXPECT_EQ(back.Run("dev"), "god,nodrop");
    EXPECT_EQ(back.Run("missing"), "");
}

TEST(Replay, BrokenFilesNameTheLine) {
    const std::string head = "replay 1\nseed 1\nsteps 100\n";
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "line 0: empty file: not a replay"},
        {"120 Fire = 1\n", "line 1: not a replay (expected 'replay 1' first)"},
        {"replay 2\n", "line 1: replay format 2 is not the format this game reads (1)"},
        {"replay 1\nsteps 10\n", "line 2: no seed"},
        {"replay 1\nseed 1\n5 Fire = 1\n", "line 3: no 'steps' line: the recording was cut short"},
        {"replay 1\nseed x\n", "line 2: expected 'seed <whole number>'"},
        {head + "101 Fire = 1\n", "line 4: input after the last step"},
        {head + "5 Fire = nan\n", "line 4: values must be finite"},
        {head + "check 101 rng=1\n", "line 4: check after the last step"},
        {head + "check 60 a=1\ncheck 60 a=1\n", "line 5: checks out of step order"},
        {head + "pause 5 lunch\n", "line 4: a pause is 'focus' or 'controller'"},
        {head + "bogus 1\n", "line 4: unknown entry 'bogus'"},
        {"replay 1\nseed 1\nsteps 0\n", "line 3: expected 'steps <number of steps>'"},
    };
    for (const auto& c : cases) {
        Replay r;
        std::string error;
        EXPECT_FALSE(Replay::Parse(c.text, r, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// The recorded text comes first, the present one second. In the second case both score and lives
// differ, but only score, the earlier word, is reported.
TEST(Replay, DifferenceNamesTheFirstWordThatChanged) {
    EXPECT_EQ(Replay::Difference("rng=1 score=10 lives=3", "rng=1 score=10 lives=3"), "");
    EXPECT_EQ(Replay::Difference("rng=1 score=10 lives=3", "rng=1 score=12 lives=2"), "score is 12, recorded 10");
    EXPECT_EQ(Replay::Difference("rng=1 room=R1", "rng=1"), "room is missing, recorded R1");
    // A word the recording did not have still counts as a difference.
    EXPECT_NE(Replay::Difference("rng=1", "rng=1 wave=3"), "");
}

// NoFile covers a missing path, a folder and a file over the size limit; Broken is for a file that
// was read but does not parse.
TEST(Replay, LoadReadsOnlyRegularFilesOfAReplaysSize) {
    const auto dir = std::filesystem::temp_directory_path() / "replay_load_test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Replay r;
    std::string error;
    EXPECT_EQ(Replay::Load(dir / "missing.replay", r, error), Replay::LoadResult::NoFile);
    EXPECT_EQ(Replay::Load(dir, r, error), Replay::LoadResult::NoFile);
    EXPECT_NE(error.find("replay_load_test"), std::string::npos) << error;  // names the path
    {
        // Each unnamed stream closes at the end of its own statement, so the text is on file
        // before Load opens it.
        std::ofstream(dir / "broken.replay") << "replay 1\nseed 1\n";
        std::ofstream(dir / "good.replay") << SampleReplay().Format();
    }
    EXPECT_EQ(Replay::Load(dir / "broken.replay", r, error), Replay::LoadResult::Broken);
    EXPECT_NE(error.find("broken.replay: line"), std::string::npos) << error;
    EXPECT_EQ(Replay::Load(dir / "good.replay", r, error), Replay::LoadResult::Loaded) << error;
    EXPECT_EQ(r.steps, 125u);
    // The same file that just loaded is grown to one byte over the limit, so size alone must turn
    // the result into NoFile.
    std::filesystem::resize_file(dir / "good.replay", kMaxReplayFileBytes + 1);
    EXPECT_EQ(Replay::Load(dir / "good.replay", r, error), Replay::LoadResult::NoFile);
    std::filesystem::remove_all(dir);
}

TEST(FramePacer, AWindowRunsTheLogicStepsRealTimeOwes) {
    FramePacer headless(true);
    EXPECT_EQ(headless.StepsOwed(0.1), 1);  // headless: one step a frame, whatever the clock says

    // The jitter case rules out simple adding up: its first two frames total 0.0322 s, short of
    // two steps (0.0333 s), yet each must give one. At 144 Hz a frame is worth about 0.42 of a
    // step, so the running total passes 1 on the third frame (1.25) and 2 on the fifth (2.08). The
    // 0.25 s stall is worth 15 steps but gives 4, and the rest is dropped, as the next frame owes
    // just 1.
    const struct {
        const char* what;
        std::vector<double> frames;
        std::vector<int> steps;
    } cases[] = {
        {"60 Hz with jitter never drops or doubles a step", {0.0167, 0.0155, 0.0179, 0.0166, 0.0168}, {1, 1, 1, 1, 1}},
        {"30 fps: two steps a frame", {1.0 / 30, 1.0 / 30, 1.0 / 30}, {2, 2, 2}},
        {"144 Hz: a step every two or three frames", std::vector<double>(5, 1.0 / 144), {0, 0, 1, 0, 1}},
        {"a stall is not caught up in a burst", {0.25, 1.0 / 60}, {4, 1}},
    };
    for (const auto& c : cases) {
        // One pacer serves all frames of a case, because time left over from one frame counts
        // towards the next.
        FramePacer pacer(false);
        for (size_t i = 0; i < c.frames.size(); ++i)
            EXPECT_EQ(pacer.StepsOwed(c.frames[i]), c.steps[i]) << c.what << ", frame " << i;
    }
}

}  // namespace
}  // namespace eng
