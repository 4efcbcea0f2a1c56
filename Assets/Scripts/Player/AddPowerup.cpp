#include "Player/AddPowerup.h"

#include "Global/GameInstance.h"
#include "Player/PickupPlayer.h"
#include "Player/PlayerState.h"
#include "UI/InGameHud.h"

ENG_REGISTER_COMPONENT(AddPowerup)

void AddPowerup::Describe(eng::Fields<AddPowerup>& f) { f.Field("m_iPowerUp", &AddPowerup::m_iPowerUp); }

bool AddPowerup::AddPowerupToPlayer() {
    PlayerState* ps = PickupPlayer::Running();
    if (!ps) return false;
    ps->AddPowerUp(m_iPowerUp);
    // Say by the ship what was picked up.
    if (InGameHud* hud = GameInstance::Object() ? GameInstance::Object()->GetGameHud() : nullptr)
        hud->ShowCallout(PowerUpCallout(m_iPowerUp));
    return true;
}
