#include "Global/GameStates/gs_Brakkus_MainMenu_Enter.h"

#include "Global/GameInstance.h"

MainMenu* gs_Brakkus_MainMenu_Enter::Menu() const { return Game() ? Game()->GetMainMenuBrakkus() : nullptr; }
