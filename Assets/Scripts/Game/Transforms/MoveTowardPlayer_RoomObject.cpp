#include "Game/Transforms/MoveTowardPlayer_RoomObject.h"

#include "Game/Transforms/MoverContext.h"

ENG_REGISTER_COMPONENT(MoveTowardPlayer_RoomObject)

void MoveTowardPlayer_RoomObject::Describe(eng::Fields<MoveTowardPlayer_RoomObject>& f) {
    f.Field("m_fMovementSpeed", &MoveTowardPlayer_RoomObject::m_fMovementSpeed, eng::Range(-1000, 1000));
}

void MoveTowardPlayer_RoomObject::OnStart() { m_vInitPosition = transform().Position(); }

void MoveTowardPlayer_RoomObject::OnFrame() {
    if (!m_bIsActive || !m_goPlayer) return;
    eng::Vec3 pos = transform().Position();
    m_vTrajectory =
        (m_goPlayer->transform().Position() - pos).Normalized() * (m_fMovementSpeed * MoverContext::GameDelta());
    transform().SetPosition(pos + m_vTrajectory);
}
