#include "Game/Transforms/MoveAlongVectorRigidBody.h"

#include "Game/Transforms/MoverContext.h"
#include "Game/Transforms/PursuitStep.h"
#include "Global/Core/GAssert.h"

ENG_REGISTER_COMPONENT(MoveAlongVectorRigidBody)

void MoveAlongVectorRigidBody::Describe(eng::Fields<MoveAlongVectorRigidBody>& f) {
    f.Field("m_vTrajectory", &MoveAlongVectorRigidBody::m_vTrajectory, eng::Range(-10000, 10000));
    f.Field("m_fDistancePerSecond", &MoveAlongVectorRigidBody::m_fDistancePerSecond, eng::Range(-1000, 1000));
}

void MoveAlongVectorRigidBody::OnStart() {
    m_gcRgdBdy = GetComponent<eng::Rigidbody>();
    GAssert::Assert(m_gcRgdBdy.Get() != nullptr, "Unable to get RigidBody", __LINE__, __func__,
                    "Assets/Scripts/Game/Transforms/MoveAlongVectorRigidBody");
}

void MoveAlongVectorRigidBody::OnFixedStep() {
    eng::Rigidbody* rb = m_gcRgdBdy.Get();
    PursuitStep::MoveBody(
        rb, *this,
        PursuitStep::OwnPosition(rb, *this) + m_vTrajectory * m_fDistancePerSecond * MoverContext::s_fFixedStep);
}
