#include "Game/Misc/DestroyDuringBrakScreenTransition.h"

#include "Engine/Core/World.h"
#include "Global/Core/Messenger.h"

ENG_REGISTER_COMPONENT(DestroyDuringBrakScreenTransition)

void DestroyDuringBrakScreenTransition::OnStart() {
    Messenger::AddListener(Types::s_sBRAK_ScreenTransitionFull, this,
                           &DestroyDuringBrakScreenTransition::OnScreenTransition);
    m_bListening = true;
}

void DestroyDuringBrakScreenTransition::OnDestroy() {
    if (m_bListening)
        Messenger::RemoveListener(Types::s_sBRAK_ScreenTransitionFull, this,
                                  &DestroyDuringBrakScreenTransition::OnScreenTransition);
    m_bListening = false;
}

void DestroyDuringBrakScreenTransition::OnReuse() {
    // Back from its template's pool: OnStart listens again, so stop the old subscription.
    OnDestroy();
}

void DestroyDuringBrakScreenTransition::OnScreenTransition() {
    if (eng::World::HasCurrent() && gameObject()) eng::World::Current().Destroy(gameObject());
}
