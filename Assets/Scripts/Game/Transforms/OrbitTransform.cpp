#include "Game/Transforms/OrbitTransform.h"

#include <cmath>

#include "Game/Transforms/MoverContext.h"

ENG_REGISTER_COMPONENT(OrbitTransform)

void OrbitTransform::Describe(eng::Fields<OrbitTransform>& f) {
    f.Field("m_fDistanceFromTransform", &OrbitTransform::m_fDistanceFromTransform, eng::Range(-1000, 1000));
    f.Field("m_fOrbitSpeed", &OrbitTransform::m_fOrbitSpeed, eng::Range(-1000, 1000));
    f.Field("m_fZLayer", &OrbitTransform::m_fZLayer);
    f.Field("m_fAngle", &OrbitTransform::m_fAngle);
}

void OrbitTransform::OnFrame() {
    transform().localPosition = {std::sin(m_fAngle) * m_fDistanceFromTransform,
                                 std::cos(m_fAngle) * m_fDistanceFromTransform, m_fZLayer};
    const float x = MoverContext::PlayerTrajectory().x;
    if (x > 0.0f) m_fAngleMod = m_fOrbitSpeed;
    else if (x < 0.0f) m_fAngleMod = -m_fOrbitSpeed;
    m_fAngle += m_fAngleMod * MoverContext::GameDelta();
}
