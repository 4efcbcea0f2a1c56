#include "Global/GameStates/gs_GameSelect_Enter.h"

#include "Global/Core/GAssert.h"
#include "Global/GameAudioManager.h"
#include "Global/GameInstance.h"
#include "UI/GameSelect.h"
#include "UI/UiGameLink.h"

void gs_GameSelect_Enter::OnStart() {
    UiGameLink::SetCursorVisible(true);
    // Carries on from the splash or a main menu; fades in after a development start.
    if (GameAudioManager* audio = Audio()) audio->PlayFrontEndMusic();
    GameSelect* select = Game() ? Game()->GetGameSelectMenu() : nullptr;
    GAssert::Assert(select != nullptr, "Unable to get reference to game select UI!");
    if (select) select->OnShow();
}

void gs_GameSelect_Enter::OnFrame() {
    if (CanChangeState()) ChangeState(EGameStates::_GAME_SELECT_IN, "", true);
}
