#pragma once
// The game's headless world as the app sets it up, for the scenario tests, the fuzz targets and
// the stress benchmark: the engine comes from eng::Engine::Create(HeadlessGameEngineDef(), ...),
// and this puts the game's process-wide services back as they are when the process starts.
// Free of any test framework.
#include "Global/Core/BestRuns.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"
#include "Global/DevModeCheck.h"
#include "Global/GameEngineDef.h"
#include "Global/GameMode.h"
#include "Global/GameStatics.h"
#include "Player/ControlBindings.h"
#include "UI/UiGameLink.h"

namespace headless {

/// The game's static services as a new process has them (the preferences store aside).
inline void ResetGameStatics() { GameStatics::ResetToProcessStart(); }

}  // namespace headless
