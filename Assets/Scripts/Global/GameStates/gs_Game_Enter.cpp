#include "Global/GameStates/gs_Game_Enter.h"

#include "Engine/Input/InputSystem.h"
#include "Global/GameInstance.h"

void gs_Game_Enter::StartGame() {
    if (GameInstance* gi = Game()) gi->StartGameQuellan();
}

void gs_Game_Enter::OnStart() {
    if (auto* input = eng::InputSystem::Current()) input->SetVirtualSticksEnabled(true);
    StartGame();
}

void gs_Game_Enter::OnFrame() {
    if (CanChangeState()) ChangeState(InState(), "", ClearsTimers());
}
