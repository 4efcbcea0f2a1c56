#include "Game/Transforms/MoveTowardPlayerRigidBody_RoomObject.h"

#include "Game/Transforms/MoverContext.h"
#include "Game/Transforms/PursuitStep.h"
#include "Global/Core/GAssert.h"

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

void MoveTowardPlayerRigidBody_RoomObject::OnRoomEnter() {
    m_goPlayer = MoverContext::PlayerObject();
    GAssert::Assert(m_goPlayer.Get() != nullptr, "Unable to get player object", __LINE__, __func__,
                    "Assets/Scripts/Game/Transforms/MoveTowardPlayerRigidBody_RoomObject");
    transform().SetPosition(m_vInitPosition);
    m_bIsActive = true;
}

void MoveTowardPlayerRigidBody_RoomObject::OnRoomExit() {
    m_bIsActive = false;
    transform().SetPosition(m_vInitPosition);
}

void MoveTowardPlayerRigidBody_RoomObject::OnPlayerHasDied() { m_bIsActive = false; }
void MoveTowardPlayerRigidBody_RoomObject::OnPlayerRespawn() { m_bIsActive = true; }
// Placed, not swept: a reset must not drag the body through the room's walls.
void MoveTowardPlayerRigidBody_RoomObject::OnReset() { transform().SetPosition(m_vInitPosition); }
