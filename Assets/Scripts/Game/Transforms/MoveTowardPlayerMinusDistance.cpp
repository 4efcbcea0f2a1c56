#include "Game/Transforms/MoveTowardPlayerMinusDistance.h"

#include "Game/Transforms/MoverContext.h"

ENG_REGISTER_COMPONENT(MoveTowardPlayerMinusDistance)

void MoveTowardPlayerMinusDistance::Describe(eng::Fields<MoveTowardPlayerMinusDistance>& f) {
    auto base = f.As<MoveTowardPlayer>();
    MoveTowardPlayer::Describe(base);
    f.Field("m_fDistanceAwayFromPlayer", &MoveTowardPlayerMinusDistance::m_fDistanceAwayFromPlayer,
            eng::Range(-1000, 1000));
}

void MoveTowardPlayerMinusDistance::OnFrame() {
    if (!m_goPlayer || !MoverContext::PlayerMayMove()) return;
    if (eng::Vec3::Distance(transform().Position(), m_goPlayer->transform().Position()) > m_fDistanceAwayFromPlayer)
        StepTowardPlayer();
}
