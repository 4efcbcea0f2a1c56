#include "Game/Transforms/SineBounce.h"

#include <cmath>

#include "Game/Transforms/MoverContext.h"

ENG_REGISTER_COMPONENT(SineBounce)

void SineBounce::Describe(eng::Fields<SineBounce>& f) {
    f.Field("m_fMoveAmount", &SineBounce::m_fMoveAmount, eng::Range(-1000, 1000));
    f.Field("m_fSineSpeed", &SineBounce::m_fSineSpeed, eng::Range(-1000, 1000));
    f.Field("m_vMovementVector", &SineBounce::m_vMovementVector, eng::Range(-10000, 10000));
    f.Field("m_fAngle", &SineBounce::m_fAngle);
}

void SineBounce::OnStart() {
    m_vMovementVector = m_vMovementVector.Normalized();
    m_vOrigin = transform().Position();
}

void SineBounce::OnFrame() {
    if (!m_bIsActive) return;
    transform().SetPosition(m_vOrigin + m_vMovementVector * (std::sin(m_fAngle) * m_fMoveAmount));
    m_fAngle += m_fSineSpeed * MoverContext::GameDelta();
}
