#include "Player/AddScore.h"

#include "Player/PickupPlayer.h"
#include "Player/PlayerState.h"

ENG_REGISTER_COMPONENT(AddScore)

void AddScore::Describe(eng::Fields<AddScore>& f) { f.Field("m_iPoints", &AddScore::m_iPoints, eng::Range(0, 1000000000)); }

bool AddScore::AddScoreToPlayer() {
    PlayerState* ps = PickupPlayer::Running();
    return ps && ps->AddScore(m_iPoints);
}
