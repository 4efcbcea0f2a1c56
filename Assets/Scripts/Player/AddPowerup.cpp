#include "Player/AddPowerup.h"

#include "Player/PickupPlayer.h"
#include "Player/PlayerState.h"

ENG_REGISTER_COMPONENT(AddPowerup)

void AddPowerup::Describe(eng::Fields<AddPowerup>& f) { f.Field("m_iPowerUp", &AddPowerup::m_iPowerUp); }

bool AddPowerup::AddPowerupToPlayer() {
    PlayerState* ps = PickupPlayer::Running();
    if (!ps) return false;
    ps->AddPowerUp(m_iPowerUp);
    return true;
}
