#pragma once
// The room's version of MoveTowardPlayerRigidBody: still until its room is entered, back at
// its scene position on leaving and on a room reset.
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Physics/Rigidbody.h"
#include "Game/Transforms/ChaseRoomObject.h"

class MoveTowardPlayerRigidBody_RoomObject : public ChaseRoomObject {
public:
    eng::Ref<eng::Rigidbody> m_gcRgdBdy;

    void OnCreate() override;
    /// Back from its template's pool: the state a new copy starts with.
    void OnReuse() override {
        m_goPlayer = {};
        m_vTrajectory = {};
        m_bIsActive = false;
        OnCreate();
    }
    void OnFixedStep() override;

    static void Describe(eng::Fields<MoveTowardPlayerRigidBody_RoomObject>& f);

protected:
    const char* SourcePath() const override {
        return "Assets/Scripts/Game/Transforms/MoveTowardPlayerRigidBody_RoomObject";
    }
};
