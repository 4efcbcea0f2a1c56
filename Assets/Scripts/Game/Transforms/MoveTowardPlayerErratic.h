#pragma once
// A jittery pursuer: every few tenths of a second it snaps the direction to the ship to one
// of the eight compass directions and then veers 45 degrees one way or the other (or, one
// time in five, keeps it), and drives its rigid body that way at a constant speed.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Physics/Rigidbody.h"

class MoveTowardPlayerErratic : public eng::Component {
public:
    float m_fMinDecisionDuration = 0.05f;
    float m_fMaxDecisionDuration = 0.4f;
    float m_fMovementSpeed = 0.95f;
    float m_fNextEventTime = 0.0f;  // game-clock seconds of the next change of mind
    eng::Ref<eng::Rigidbody> m_gcRgdBdy;
    eng::Vec3 m_vTraj{};

    void OnStart() override;
    /// Back from its template's pool: the state a new copy starts with.
    void OnReuse() override {
        m_fNextEventTime = 0.0f;
        m_vTraj = {};
    }
    void OnFixedStep() override;

    /// Picks the next heading. `fRoll` in [0, 99] chooses the veer: above 60 turns +45
    /// degrees (clockwise), below 40 turns -45, otherwise straight.
    void GetDirToPlayer();
    void GetDirToPlayer(float fRoll);

    static void Describe(eng::Fields<MoveTowardPlayerErratic>& f);

protected:
    void SetUp();
    void Step();
};
