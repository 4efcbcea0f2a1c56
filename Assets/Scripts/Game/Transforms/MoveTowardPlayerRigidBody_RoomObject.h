#pragma once
// The room's version of MoveTowardPlayerRigidBody: still until its room is entered, back at
// its scene position on leaving and on a room reset.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Physics/Rigidbody.h"
#include "Global/Core/Types.h"

class MoveTowardPlayerRigidBody_RoomObject : public eng::Component, public IRoom_EnemyObject {
public:
    float m_fMovementSpeed = 0.1f;
    eng::Ref<eng::Rigidbody> m_gcRgdBdy;
    eng::Ref<eng::GameObject> m_goPlayer;
    eng::Vec3 m_vTrajectory{};
    eng::Vec3 m_vInitPosition{};
    bool m_bIsActive = false;

    void OnCreate() override;
    /// Back from its template's pool: the state a new copy starts with.
    void OnReuse() override {
        m_goPlayer = {};
        m_vTrajectory = {};
        m_bIsActive = false;
        OnCreate();
    }
    void OnFixedStep() override;

    void OnRoomEnter() override;
    void OnRoomExit() override;
    void OnPlayerHasDied() override;
    void OnPlayerRespawn() override;
    void OnReset() override;

    static void Describe(eng::Fields<MoveTowardPlayerRigidBody_RoomObject>& f);
};
