#include "Player/AddMultiplier.h"

#include "Player/PickupPlayer.h"
#include "Player/PlayerState.h"

ENG_REGISTER_COMPONENT(AddMultiplier)

void AddMultiplier::Describe(eng::Fields<AddMultiplier>& f) {
    f.Field("m_iMultiplier", &AddMultiplier::m_iMultiplier, eng::Range(0, Types::s_iPLAYER_MaxMultiplier));
}

bool AddMultiplier::AddMultiplierToPlayer() {
    PlayerState* ps = PickupPlayer::Running();
    if (!ps) return false;
    ps->AddMultiplier(m_iMultiplier);
    return ps->AddScore(1);
}
