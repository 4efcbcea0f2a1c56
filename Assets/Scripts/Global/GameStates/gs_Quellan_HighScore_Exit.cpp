#include "Global/GameStates/gs_Quellan_HighScore_Exit.h"

#include "Global/GameInstance.h"
#include "UI/HighScore_Quelkus.h"

HighScore_Braklan* gs_Quellan_HighScore_Exit::Screen() const { return Game() ? Game()->GetHighScoreQuellan() : nullptr; }
