#include "Game/Transforms/CircularMovementWithSinusoidalSpeed_Quellan.h"

ENG_REGISTER_COMPONENT(CircularMovementWithSinusoidalSpeed_Quellan)

void CircularMovementWithSinusoidalSpeed_Quellan::Describe(
    eng::Fields<CircularMovementWithSinusoidalSpeed_Quellan>& f) {
    auto base = f.As<CircularMovementWithSinusoidalSpeed>();
    CircularMovementWithSinusoidalSpeed::Describe(base);
}

void CircularMovementWithSinusoidalSpeed_Quellan::OnRoomEnter() {
    SetUp();
    m_vInitposition = transform().Position();
    m_bIsActive = true;
    transform().SetPosition(m_vInitposition);
}
