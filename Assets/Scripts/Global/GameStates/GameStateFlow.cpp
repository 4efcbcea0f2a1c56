#include "Global/GameStates/GameStateFlow.h"

GameStateFlow* GameStateFlow::Current() { return dynamic_cast<GameStateFlow*>(s_machine.Get()); }
