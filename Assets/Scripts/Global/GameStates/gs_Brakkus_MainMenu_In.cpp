#include "Global/GameStates/gs_Brakkus_MainMenu_In.h"

#include "Global/Core/Types.h"
#include "Global/GameInstance.h"

MainMenu* gs_Brakkus_MainMenu_In::Menu() const { return Game() ? Game()->GetMainMenuBrakkus() : nullptr; }
HighScore_Braklan* gs_Brakkus_MainMenu_In::HighScoreScreen() const { return Game() ? Game()->GetHighScoreBrakkus() : nullptr; }
std::string_view gs_Brakkus_MainMenu_In::ShowTableEvent() const { return Types::s_sMenu_ShowHighScoreTableBrakkus; }
