#include "Global/GameStates/gs_GameSelect_Exit.h"

#include "Global/GameInstance.h"
#include "UI/GameSelect.h"

void gs_GameSelect_Exit::OnStart() {
    if (GameSelect* select = Game() ? Game()->GetGameSelectMenu() : nullptr) select->OnHide();
}

void gs_GameSelect_Exit::OnFrame() {
    if (!CanChangeState()) return;
    const bool bQuellan = !Game() || Game()->m_bIsQuellan();
    ChangeState(bQuellan ? EGameStates::_MAINMENU_ENTER : EGameStates::_BRAKKUS_MAINMENU_ENTER, "", true);
}
