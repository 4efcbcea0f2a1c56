#include "Player/AddMultiplier.h"

#include "Player/PickupPlayer.h"
#include "Player/PlayerState.h"

ENG_REGISTER_COMPONENT(AddMultiplier)

void AddMultiplier::Describe(eng::Fields<AddMultiplier>& f) { f.Field("m_iMultiplier", &AddMultiplier::m_iMultiplier); }

bool AddMultiplier::AddMultiplierToPlayer() {
    PlayerState* ps = PickupPlayer::Running();
    if (!ps) return false;
    ps->AddMultiplier(m_iMultiplier);
    return ps->AddScore(1);
}
