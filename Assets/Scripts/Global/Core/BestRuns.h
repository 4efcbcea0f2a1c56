#pragma once
// The replays of the runs in the high-score tables.
//
// Every game is recorded in memory from its start: where the random stream stood, the
// preferences it started with, the player's input step by step and a check of the game's state
// every second and at its last step. When the score then enters a table, the recording is
// written beside the preferences file as the replay of that row. The files follow their rows:
// entries that move down the table take their replays along and the entry that drops out of
// the table loses its own, so a game never keeps more replays than its table has rows.
//
// A file's name comes from the game and the row only ("bestrun-brakkus-9.replay"), never from
// the player's initials. Files are written as a temporary file renamed over the old one, so a
// run killed while writing keeps the previous replay.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/App/Replay.h"
#include "Engine/Core/Random.h"

class BestRuns {
public:
    static constexpr int s_iRows = 10;  ///< one replay per table row at most
    /// The start entry naming which game a replay holds: "quellan" or "brakkus".
    static constexpr std::string_view s_sRunGame = "game";
    /// The start entry holding the random stream's position at the game's start.
    static constexpr std::string_view s_sRunRandom = "random";
    /// The start entry holding the game clock at the game's start (its float's bits, in hex).
    static constexpr std::string_view s_sRunClock = "clock";

    /// "bestrun-quellan-0.replay" for row 0 of game A's table.
    static std::string FileName(bool bBrakkus, int iRow);
    /// The folder of the preferences file, or empty when nothing is kept on disk (a replay of
    /// a whole run, a store in memory).
    static std::filesystem::path Folder();
    /// Where row iRow's replay lives in `folder`.
    static std::filesystem::path FilePath(const std::filesystem::path& folder, bool bBrakkus, int iRow);
    /// Whether row iRow of the game's table has a replay on disk.
    static bool HasReplay(bool bBrakkus, int iRow);
    /// The best row of the game's table that has a replay, or -1.
    static int BestRow(bool bBrakkus);

    // ---- the game in progress ------------------------------------------------------------------
    /// At a game's start: a new recording begins.
    static void BeginGame(bool bBrakkus);
    /// Once a step while a game is recorded: the state check every second.
    static void Step();
    /// Who plays a stored run back: told of every game's start, steps and end (set by the
    /// watcher as the program starts).
    struct Watcher {
        void (*BeginGame)();
        void (*Step)();
        void (*EndGame)();
    };
    inline static Watcher s_watcher{};  // none: nothing is watched
    /// The window lost focus ("focus") or a pad was pulled ("controller") between steps: the
    /// recording keeps it, so watching pauses there too.
    static void NotePause(std::string_view sReason);
    /// At a game's end: the recording is complete and waits to learn whether it enters a table.
    static void EndGame();
    /// The finished game's score went into row iRow of its table (rows below moved down one):
    /// the replays move with their rows and the finished game's recording becomes row iRow's.
    static void EnteredTable(bool bBrakkus, int iRow);
    /// The recording of the last finished game while it waits for the table, else null.
    static const eng::Replay* Finished();
    /// The state words every check holds: the random stream's digest, then the game's own.
    static std::string StateCheck();
    /// The same into `state`, which keeps its room (no allocation when it has enough).
    static void WriteStateCheck(std::string& state);
    /// Drops every recording (a new process, a test).
    static void Forget();

    // ---- files ---------------------------------------------------------------------------------
    /// The replays of rows 1..iRow move down one row; row 0's is removed (it left the table).
    static void MoveDown(const std::filesystem::path& folder, bool bBrakkus, int iRow);
    /// Writes `text` to `file` through a temporary file and a rename. False with the reason.
    static bool WriteFile(const std::filesystem::path& file, const std::string& text, std::string& error);

    enum class ELoad { _READY, _NONE, _REFUSED };
    /// Reads row iRow's replay for watching. _REFUSED with a short message for the screen when
    /// the file does not read, holds another game, or comes from another version of the game
    /// (its checks would not hold); _NONE when the row has no replay.
    static ELoad Load(const std::filesystem::path& folder, bool bBrakkus, int iRow, eng::Replay& out,
                      std::string& sMessage);
    /// The version a replay must carry to play here: the game's title and version.
    static std::string ThisVersion();
    /// The random position a replay starts from, or none when its start entry is missing or bad.
    static std::optional<eng::Random::Position> StartPosition(const eng::Replay& replay);
    /// The game clock a replay starts from, or none when its start entry is missing or bad.
    static std::optional<float> StartClock(const eng::Replay& replay);

    /// Appends the game's state check words (the replay checks' own, GameStateCheck sets it as
    /// the program starts); null: the checks hold the random stream's position only.
    inline static void (*s_pDescribeState)(std::string& state) = nullptr;
};
