#include "Global/GameStates/gs_Quellan_HighScore_In.h"

#include "Global/Core/GameGlobals.h"
#include "Global/GameInstance.h"
#include "UI/HighScore_Quelkus.h"

HighScore_Braklan* gs_Quellan_HighScore_In::Screen() const { return Game() ? Game()->GetHighScoreQuellan() : nullptr; }
bool gs_Quellan_HighScore_In::EntryThisGo() const { return GameGlobals::s_bQUellanHighScoreEntryThisGo; }
void gs_Quellan_HighScore_In::SaveScore(std::string_view sName) const { GameGlobals::SaveQuellanScore(sName); }
