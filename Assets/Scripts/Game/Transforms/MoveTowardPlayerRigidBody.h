#pragma once
// Drives its rigid body straight at the ship each physics step at a constant speed, so walls
// and other bodies stop it. Stands still while the game is paused or the ship is dead.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Physics/Rigidbody.h"

class MoveTowardPlayerRigidBody : public eng::Component {
public:
    float m_fMovementSpeed = 0.1f;
    eng::Ref<eng::Rigidbody> m_gcRgdBdy;
    eng::Ref<eng::GameObject> m_goPlayer;
    eng::Vec3 m_vTrajectory{};

    void OnCreate() override;
    void OnFixedStep() override;

    static void Describe(eng::Fields<MoveTowardPlayerRigidBody>& f);
};
