#pragma once
// Drives its rigid body straight at the ship each physics step at a constant speed, so walls
// and other bodies stop it. Stands still while the game is paused or the ship is dead. With a
// stand-off it holds at that range from the ship (the opening wave of game B closes round an
// idle ship without touching it) and closes in again when the ship moves away.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Physics/Rigidbody.h"

class MoveTowardPlayerRigidBody : public eng::Component {
public:
    float m_fMovementSpeed = 0.1f;
    float m_fStandOffDistance = 0.0f;  // 0: all the way
    eng::Ref<eng::Rigidbody> m_gcRgdBdy;
    eng::Ref<eng::GameObject> m_goPlayer;
    eng::Vec3 m_vTrajectory{};

    void OnCreate() override;
    /// Back from its template's pool: the state a new copy starts with.
    void OnReuse() override {
        m_goPlayer = {};
        m_vTrajectory = {};
        OnCreate();
    }
    void OnFixedStep() override;

    static void Describe(eng::Fields<MoveTowardPlayerRigidBody>& f);
};
