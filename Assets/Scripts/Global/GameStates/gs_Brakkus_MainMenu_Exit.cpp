#include "Global/GameStates/gs_Brakkus_MainMenu_Exit.h"

#include "Global/Core/Types.h"

std::string_view gs_Brakkus_MainMenu_Exit::LevelScene() const { return Types::s_sSCENE_Brakkus; }
