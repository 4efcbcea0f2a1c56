#include "Game/DoorsTeleportsBarriers/TriggerPlayerCompletedGame.h"

#include "Engine/Core/GameObject.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/Messenger.h"

ENG_REGISTER_COMPONENT(TriggerPlayerCompletedGame)

void TriggerPlayerCompletedGame::OnTriggerEnter(const eng::Contact& contact) {
    if (!contact.other || !contact.other->CompareTag(Types::s_sTag_Player)) return;
    if (GameGlobals::TestGameEvent(Types::s_iGE_ExitKey)) Messenger::Invoke(Types::s_sGF_QuellanCompleted);
}
