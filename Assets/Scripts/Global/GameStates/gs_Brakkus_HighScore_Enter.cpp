#include "Global/GameStates/gs_Brakkus_HighScore_Enter.h"

#include "Global/Core/GAssert.h"
#include "Global/GameInstance.h"
#include "Global/WatchRun.h"
#include "UI/GameOverScreen.h"
#include "UI/HighScore_Braklan.h"

HighScore_Braklan* gs_Brakkus_HighScore_Enter::Screen() const { return Game() ? Game()->GetHighScoreBrakkus() : nullptr; }

void gs_Brakkus_HighScore_Enter::OnStart() {
    WatchRun::Finish();  // a watched best run comes back to its table here
    if (GameOverScreen* over = Game() ? Game()->GetGameOverScreen() : nullptr) over->OnHideInstant();
    HighScore_Braklan* screen = Screen();
    GAssert::Assert(screen != nullptr, MissingScreenMessage());
    if (screen) screen->OnShowInstant();
    AfterShowing();
}

void gs_Brakkus_HighScore_Enter::OnFrame() {
    if (CanChangeState()) ChangeState(InState(), "", true);
}
