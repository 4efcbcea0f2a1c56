#include "Global/GameStates/gs_Quellan_Highscore_Enter.h"

#include "Global/GameInstance.h"
#include "UI/HighScore_Quelkus.h"

HighScore_Braklan* gs_Quellan_Highscore_Enter::Screen() const { return Game() ? Game()->GetHighScoreQuellan() : nullptr; }

void gs_Quellan_Highscore_Enter::AfterShowing() {
    if (GameInstance* gi = Game()) gi->ResetGameCamera();
}
