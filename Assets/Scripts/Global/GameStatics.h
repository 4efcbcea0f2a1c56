#pragma once
// Every piece of game state that outlives a scene object, listed in one place: the static
// services, the hooks a game start installs, and what the last game left behind (the active
// room, the wave number, the camera origin, the visited rooms). Whoever needs the state a
// fresh process has (a test, a benchmark, a fuzz run, a stored game replayed inside a running
// one) calls ResetToProcessStart once instead of resetting each service by hand.
namespace GameStatics {

/// Every service as a new process has it. Kept: the preferences store in use (its owner chose
/// it), the loaded assets, the engine's own state, and the game and UI clocks' readings, which
/// run on for the whole process (the timer table is emptied, the scales set back to 1).
void ResetToProcessStart();

}  // namespace GameStatics
