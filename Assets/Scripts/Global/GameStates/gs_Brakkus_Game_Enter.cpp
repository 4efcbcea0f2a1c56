#include "Global/GameStates/gs_Brakkus_Game_Enter.h"

#include "Global/GameInstance.h"

void gs_Brakkus_Game_Enter::StartGame() {
    if (GameInstance* gi = Game()) gi->StartGameBrakkus();
}
