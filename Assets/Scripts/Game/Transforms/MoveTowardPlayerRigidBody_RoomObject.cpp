#include "Game/Transforms/MoveTowardPlayerRigidBody_RoomObject.h"

#include "Game/Transforms/MoverContext.h"
#include "Game/Transforms/PursuitStep.h"

ENG_REGISTER_COMPONENT(MoveTowardPlayerRigidBody_RoomObject)

void MoveTowardPlayerRigidBody_RoomObject::Describe(eng::Fields<MoveTowardPlayerRigidBody_RoomObject>& f) {
    f.Field("m_fMovementSpeed", &MoveTowardPlayerRigidBody_RoomObject::m_fMovementSpeed, eng::Range(-1000, 1000));
}

void MoveTowardPlayerRigidBody_RoomObject::OnCreate() {
    m_gcRgdBdy = GetComponent<eng::Rigidbody>();
    m_vInitPosition = transform().Position();
}

void MoveTowardPlayerRigidBody_RoomObject::OnFixedStep() {
    if (!m_bIsActive || !m_goPlayer || MoverContext::IsPaused() || !MoverContext::PlayerMayMove()) return;
    PursuitStep::BodyTowardPlayer(m_gcRgdBdy.Get(), *this, m_goPlayer.Get(), m_fMovementSpeed, m_vTrajectory);
}
