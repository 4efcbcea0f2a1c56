#pragma once
// How this package sets up the engine: its name, where its content and the player's
// preferences live, and the window. The app starts from it; the scenario tests and the
// benchmarks start from it too, so they run the engine as the game does.
#include "Engine/App/Engine.h"

/// The game's engine definition, for the window run (the app turns the window and the sound
/// off for --headless).
eng::EngineDef GameEngineDef();

/// The game's engine with no window, silent, drawing the picture at 1x, without the UI in it:
/// the scenario tests, the fuzz targets and the stress benchmark.
eng::EngineDef HeadlessGameEngineDef();
