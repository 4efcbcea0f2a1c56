#include "Global/GameStates/gs_GameSelect_In.h"

#include "Global/Core/Messenger.h"
#include "Global/GameInstance.h"

void gs_GameSelect_In::OnStart() {
    Messenger::AddListener(Messenger::s_sQuellanSelected, this, &gs_GameSelect_In::OnQuellanSelected);
    Messenger::AddListener(Messenger::s_sBrakkusSelected, this, &gs_GameSelect_In::OnBrakkusSelected);
    m_bListening = true;
}

void gs_GameSelect_In::RemoveListeners() {
    if (!m_bListening) return;
    m_bListening = false;
    Messenger::RemoveListener(Messenger::s_sQuellanSelected, this, &gs_GameSelect_In::OnQuellanSelected);
    Messenger::RemoveListener(Messenger::s_sBrakkusSelected, this, &gs_GameSelect_In::OnBrakkusSelected);
}

void gs_GameSelect_In::Select(bool bQuellan) {
    if (!CanChangeState()) return;  // a choice during a load is dropped
    if (GameInstance* gi = Game()) gi->m_bIsQuellan(bQuellan);
    ChangeState(EGameStates::_GAME_SELECT_EXIT, "", true);
}
