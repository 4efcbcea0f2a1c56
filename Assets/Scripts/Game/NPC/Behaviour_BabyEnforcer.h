#pragma once
// Game B's small chaser. Its pursuit component normally moves it toward a point beside the
// player; every so often it picks a new point, and with one chance in ten per decision it turns
// angry: it drops the pursuit, charges along a diagonal at the pursuit's top speed and its gun
// switches to angry sparks. It never calms down again. In game B it ends at the first respawn.
#include "Engine/Core/Entity.h"
#include "Engine/Physics/Rigidbody.h"
#include "Game/NPC/EnemyObjectBase.h"

class MoveTowardPlayerRigidBodyWithOffset;

class Behaviour_BabyEnforcer : public EnemyObjectBase {
public:
    // ---- set by the template -----------------------------------------------------------------
    bool m_bThisComponentUpdatesMovement = false;  // angry: the behaviour moves the enemy itself
    float m_fMovementSpeed = 0.0f;
    eng::Vec3 m_vTrajectory{};  // not normalised: a diagonal is (+-1, +-1)

    // ---- state -------------------------------------------------------------------------------
    eng::Ref<MoveTowardPlayerRigidBodyWithOffset> m_gcMovementComponent;
    eng::Ref<eng::GameObject> m_goPlayerObject;
    eng::Ref<eng::Rigidbody> m_gcRdgBdy;
    float m_fNextEventTime = 0.0f;  // game time of the next decision

    void OnRoomEnter() override;
    void OnPlayerRespawn() override;

    /// One decision: turn angry, pick a new aim point near the player, or a new offset.
    void BehaviourUpdate();

    void OnStart() override;
    /// Back from its template's pool: out of any room, parts taken again at OnStart.
    void OnReuse() override {
        EnemyObjectBase::OnReuse();
        m_gcMovementComponent = {};
        m_goPlayerObject = {};
        m_gcRdgBdy = {};
        m_fNextEventTime = 0.0f;
    }
    void OnFixedStep() override;

    static void Describe(eng::Fields<Behaviour_BabyEnforcer>& f);

protected:
    /// Takes the pursuit component, the player and the body.
    void TakeParts();
    void DrawNextEventTime(float fMin, float fMax);
    /// Position + trajectory x speed x one fixed step.
    eng::Vec2 NextAngryPosition() const;
    void MoveBodyTo(eng::Vec2 vPos);
};
