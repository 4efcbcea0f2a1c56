#pragma once
// A homing pursuer with a limited turn: each frame its up axis turns part of the way toward
// the ship (a fraction of what is left, so it turns fastest when far off target), then it
// flies along that axis. Moves its transform.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Physics/Rigidbody.h"

class MoveTowardPlayerRigidBodyLimitedRotation : public eng::Component {
public:
    float m_fMovementSpeed = 0.1f;
    float m_fRotationSpeed = 0.1f;  // fraction of the remaining turn per second
    eng::Ref<eng::Rigidbody> m_gcRgdBdy;
    eng::Ref<eng::GameObject> m_goPlayer;
    eng::Ref<eng::Component> m_gcPlayerState;
    eng::Vec3 m_vTrajectory{};

    void OnCreate() override;
    void OnFrame() override;

    static void Describe(eng::Fields<MoveTowardPlayerRigidBodyLimitedRotation>& f);
};
