#include "Game/Transforms/MoveTowardPlayerRigidBodyWithOffset_RoomObject.h"

ENG_REGISTER_COMPONENT(MoveTowardPlayerRigidBodyWithOffset_RoomObject)

void MoveTowardPlayerRigidBodyWithOffset_RoomObject::Describe(
    eng::Fields<MoveTowardPlayerRigidBodyWithOffset_RoomObject>& f) {
    auto base = f.As<MoveTowardPlayerRigidBodyWithOffset>();
    MoveTowardPlayerRigidBodyWithOffset::Describe(base);
}

void MoveTowardPlayerRigidBodyWithOffset_RoomObject::OnFixedStep() {
    if (m_bIsActive) Step();
}

void MoveTowardPlayerRigidBodyWithOffset_RoomObject::OnRoomEnter() {
    SetUp("Assets/Scripts/Game/Transforms/MoveTowardPlayerRigidBodyWithOffset_RoomObject");
    m_bIsActive = true;
}
