#include "Player/AddScore.h"

#include "Global/GameContext.h"

ENG_REGISTER_COMPONENT(AddScore)

void AddScore::Describe(eng::Fields<AddScore>& f) {
    f.Field("m_iPoints", &AddScore::m_iPoints, eng::Range(0, 1000000000));
}

bool AddScore::AddScoreToPlayer() {
    IGamePlayer* ps = GameContext::Get().Player();
    return ps && ps->AddScore(m_iPoints);
}
