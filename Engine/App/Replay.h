#pragma once
// A recorded run, complete enough to play it again step for step and to prove that it did.
//
// Every world frame is one logic step of exactly 1/60 s (a window runs as many of them as real
// time owes and draws once), so the input of each step is all a replay needs, whatever the frame
// rate of the run that recorded it. The header says how the run started: the game and its
// version, the seed, the game's own start entries (which game, development options), and the
// preferences it started with (settings and tables decide what the screens do). Every 60 steps,
// and at the last one, the run writes a check of its state as `key=value` words; a replay
// compares each check as it passes and stops at the first word that differs.
//
// Text form, one entry a line, '#' starts a comment:
//   replay 1
//   version Game 0.1.0
//   seed 42
//   run start brakkus
//   pref "MASTER_VOLUME": 0.8,
//   steps 10800
//   120 Move = 0.5 -1            (the input script's events)
//   pause 300 focus              (the window lost focus before step 300)
//   check 60 rng=9f03a1 score=1200 lives=3
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Input/InputScript.h"

namespace eng {

struct ReplayCheck {
    uint64_t step = 0;
    std::string state;  ///< space-separated key=value words
    bool operator==(const ReplayCheck&) const = default;
};

/// An event from outside the input actions that a run must hear at the same step.
struct ReplayPause {
    uint64_t step = 0;
    std::string reason;  ///< "focus" or "controller"
    bool operator==(const ReplayPause&) const = default;
};

struct Replay {
    static constexpr int kFormatVersion = 1;
    static constexpr uint64_t kCheckEvery = 60;

    std::string version;  ///< the game's title and version
    uint64_t seed = 0;
    std::vector<std::pair<std::string, std::string>> run;  ///< the game's start entries
    std::vector<std::string> prefs;                        ///< the preferences file's lines
    uint64_t steps = 0;                                    ///< the last step
    InputScript input;
    std::vector<ReplayPause> pauses;
    std::vector<ReplayCheck> checks;

    /// The value of a start entry, or empty.
    std::string_view Run(std::string_view key) const;
    /// Keeps a preferences file's text, line by line.
    void SetPrefsText(std::string_view text);

    std::string Format() const;
    /// False with a message naming the line when the text is not a replay of this format.
    static bool Parse(std::string_view text, Replay& out, std::string& error);
    enum class LoadResult { Loaded, NoFile, Broken };
    /// Reads a regular file of at most kMaxReplayFileBytes (else NoFile) and parses it (else
    /// Broken); the error names the file.
    static LoadResult Load(const std::filesystem::path& path, Replay& out, std::string& error);

    /// "" when `actual` matches the recorded `expected`; otherwise what differs, e.g.
    /// "score is 1300, recorded 1200".
    static std::string Difference(std::string_view expected, std::string_view actual);
};

}  // namespace eng
