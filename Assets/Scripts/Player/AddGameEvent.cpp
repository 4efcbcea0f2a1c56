#include "Player/AddGameEvent.h"

#include "Global/Core/GameGlobals.h"
#include "Player/PickupPlayer.h"

ENG_REGISTER_COMPONENT(AddGameEvent)

void AddGameEvent::Describe(eng::Fields<AddGameEvent>& f) { f.Field("m_iEvent", &AddGameEvent::m_iEvent); }

bool AddGameEvent::AddGameEventForPlayer() {
    if (!PickupPlayer::Running()) return false;
    if (m_iEvent == EGameEvent::_EXIT_KEY) GameGlobals::SetGameEvent(Types::s_iGE_ExitKey);
    return true;
}
