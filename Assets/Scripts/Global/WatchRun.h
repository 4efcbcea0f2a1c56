#pragma once
// Watching a best run inside the running game: the high-score screen's WATCH (and the attract
// mode) plays a row's stored replay as a real game of the level, driven by the recorded input
// with the player's own input shut out, under a small "REPLAY" mark.
//
// The game starts where the recorded one did: the random stream at its recorded position and
// the game's carried-over state reset as a fresh run has it. Every recorded check is compared
// as it passes; the first one that differs stops the watching at once with a short message on
// the table ("REPLAY DOES NOT MATCH THIS VERSION"), so a run is never shown playing wrong.
// Escape or pad B ends the watching early. While watching nothing is kept: no table entry, no
// achievement, no preferences written.
//
// A watched game that plays to its end goes through the game-over screen (the recorded final
// score) back to the table, as the game itself did.
#include <cstdint>
#include <string>

#include "Engine/App/Replay.h"

class WatchRun {
public:
    static constexpr const char* s_sMismatch = "REPLAY DOES NOT MATCH THIS VERSION";

    /// Starts watching row iRow of the game's table: false with the short message for the
    /// screen when the row has no replay or its replay is refused.
    static bool Start(bool bBrakkus, int iRow, std::string& sMessage);
    /// Plays an already loaded replay of the game (tests, the attract mode).
    static void Start(bool bBrakkus, eng::Replay replay);
    /// A game is being watched (from the start request to the table).
    static bool Active();
    /// The watched game's recorded input is still driving it.
    static bool Playing() { return Active() && s_bPlaying; }

    // What the game calls while it is watched (BestRuns passes its calls on).
    /// The game starts: the random stream, the carried-over state and the input take their
    /// recorded start.
    static void BeginGame();
    /// Once a step of the game: the recorded checks, and Escape / B.
    static void Step();
    /// Before every logic step: a pause the recording heard before this step (a focus loss, a
    /// pulled pad) comes again.
    static void BeforeStep();
    /// The window lost focus or a pad was pulled: a game in play pauses and its recording
    /// remembers where; a watched run plays on to its recorded pauses alone.
    static void OnPauseWorthyEvent(bool bFocusLost);
    /// The watched game ended by itself: the player's input comes back.
    static void EndGame();
    /// The table shows again: the watching is over.
    static void Finish();
    /// Ends the watching now (Escape, B, a mismatch): back to the table with `sMessage`.
    static void Abort(const std::string& sMessage);

    /// The message for the table after the last watching ("" when none); read once.
    static std::string TakeMessage();
    /// Steps of the watched game so far.
    static uint64_t Steps() { return s_iSteps; }
    /// Forgets everything (a new process, a test).
    static void Reset();

private:
    static void ShowMark(bool bShown);
    /// The player's input drives the game again.
    static void StopInput();
    /// Undoes the jump of the game clock to the recording's.
    static void RestoreClock();
    static bool EndPressed();

    inline static bool s_bPlaying = false;
    inline static bool s_bBrakkus = false;
    inline static bool s_bEndHeld = false;
    inline static uint64_t s_iSteps = 0;
    inline static float s_fClockShift = 0.0f;  // the recording's clock less the game's, while watching
    inline static size_t s_iNextCheck = 0;
    inline static size_t s_iNextPause = 0;
    inline static eng::Replay s_replay;
    inline static std::string s_sMessage;
};
