#pragma once
// The whole game as a process runs it.
#include <functional>

namespace eng {
class World;
}

/// Parses the command line, runs the game until it quits and returns the exit code.
/// `afterBoot`, if given, sees the world once the root scene is loaded (before the first frame).
int RunGame(int argc, const char* const* argv, const std::function<void(eng::World&)>& afterBoot = {});
