#include "Game/Transforms/SimpleRotate.h"

#include "Game/Transforms/MoverContext.h"

ENG_REGISTER_COMPONENT(SimpleRotate)

void SimpleRotate::OnFrame() {
    eng::Transform& t = transform();
    t.localRotation = t.localRotation * eng::Quat::FromZDegrees(m_fRotateSpeed * MoverContext::s_fFixedStep);
}
