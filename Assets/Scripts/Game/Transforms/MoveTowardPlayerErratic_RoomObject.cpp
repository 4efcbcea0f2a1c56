#include "Game/Transforms/MoveTowardPlayerErratic_RoomObject.h"

ENG_REGISTER_COMPONENT(MoveTowardPlayerErratic_RoomObject)

void MoveTowardPlayerErratic_RoomObject::Describe(eng::Fields<MoveTowardPlayerErratic_RoomObject>& f) {
    auto base = f.As<MoveTowardPlayerErratic>();
    MoveTowardPlayerErratic::Describe(base);
}

void MoveTowardPlayerErratic_RoomObject::OnStart() {
    SetUp();
    m_vInitPosition = transform().Position();
}

void MoveTowardPlayerErratic_RoomObject::OnFixedStep() {
    if (m_bIsActive) Step();
}

void MoveTowardPlayerErratic_RoomObject::OnRoomEnter() {
    transform().SetPosition(m_vInitPosition);
    m_bIsActive = true;
}

void MoveTowardPlayerErratic_RoomObject::OnRoomExit() {
    m_bIsActive = false;
    transform().SetPosition(m_vInitPosition);
}

// Placed, not swept: a reset must not drag the body through the room's walls.
void MoveTowardPlayerErratic_RoomObject::OnReset() { transform().SetPosition(m_vInitPosition); }
