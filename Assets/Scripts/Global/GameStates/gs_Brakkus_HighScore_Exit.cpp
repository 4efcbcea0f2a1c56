#include "Global/GameStates/gs_Brakkus_HighScore_Exit.h"

#include "Global/Core/GAssert.h"
#include "Global/GameInstance.h"
#include "UI/HighScore_Braklan.h"

HighScore_Braklan* gs_Brakkus_HighScore_Exit::Screen() const { return Game() ? Game()->GetHighScoreBrakkus() : nullptr; }

void gs_Brakkus_HighScore_Exit::OnStart() {
    HighScore_Braklan* screen = Screen();
    GAssert::Assert(screen != nullptr, "Unable to get reference to the high score ui!");
    if (screen) screen->OnHideInstant();
}

void gs_Brakkus_HighScore_Exit::OnFrame() {
    if (CanChangeState()) ChangeState(MenuState(), "", true);
}
