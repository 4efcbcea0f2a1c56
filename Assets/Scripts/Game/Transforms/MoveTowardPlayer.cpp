#include "Game/Transforms/MoveTowardPlayer.h"

#include "Game/Transforms/MoverContext.h"
#include "Global/Core/GAssert.h"

ENG_REGISTER_COMPONENT(MoveTowardPlayer)

void MoveTowardPlayer::Describe(eng::Fields<MoveTowardPlayer>& f) {
    f.Field("m_fMovementSpeed", &MoveTowardPlayer::m_fMovementSpeed, eng::Range(-1000, 1000));
}

void MoveTowardPlayer::OnStart() { FindPlayer("Assets/Scripts/Game/Transforms/MoveTowardPlayer"); }

void MoveTowardPlayer::FindPlayer(const char* sSource) {
    m_goPlayer = MoverContext::PlayerObject();
    GAssert::Assert(m_goPlayer.Get() != nullptr, "Unable to get player object", __LINE__, __func__, sSource);
}

void MoveTowardPlayer::OnFrame() {
    if (!m_goPlayer) return;
    StepTowardPlayer();
}

void MoveTowardPlayer::StepTowardPlayer() {
    eng::Vec3 pos = transform().Position();
    m_vTrajectory =
        (m_goPlayer->transform().Position() - pos).Normalized() * (m_fMovementSpeed * MoverContext::GameDelta());
    transform().SetPosition(pos + m_vTrajectory);
}
