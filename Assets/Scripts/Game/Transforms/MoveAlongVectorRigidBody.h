#pragma once
// Drifts its rigid body along a fixed vector, whose length scales the speed. Checks neither
// the pause nor the ship: it keeps drifting while the game clock is stopped.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Physics/Rigidbody.h"

class MoveAlongVectorRigidBody : public eng::Component {
public:
    eng::Vec2 m_vTrajectory{};
    float m_fDistancePerSecond = 1.0f;
    eng::Ref<eng::Rigidbody> m_gcRgdBdy;

    void OnStart() override;
    void OnFixedStep() override;

    static void Describe(eng::Fields<MoveAlongVectorRigidBody>& f);
};
