#pragma once
// The baby enforcers' pursuit: aims at a point beside the ship, leads the ship's motion by a
// random fraction, closes in fast from afar and creeps when near, and in game A never leaves
// the room. The step is deliberately not normalised: its length grows with the distance to
// the aim point as well as through the speed factor.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Physics/Rigidbody.h"

class IGameServices;

class MoveTowardPlayerRigidBodyWithOffset : public eng::Component {
public:
    float m_fMaxMovementSpeed = 1.0f;
    float m_fMinMovementSpeed = 0.1f;
    float m_fMovementSpeedFallOffDistance = 0.5f;
    eng::Ref<eng::GameObject> m_goPlayer;
    eng::Ref<eng::Rigidbody> m_gcRgdBdy;
    /// The game instance, by the face the movers see.
    const IGameServices* m_gcGameInstance = nullptr;
    eng::Vec3 m_vTrajectory{};
    eng::Vec3 m_vOffset{};
    float m_fMovementSpeed = 0.0f;

    void OnStart() override;
    /// Back from its template's pool: the state a new copy starts with (OnStart takes the rest).
    void OnReuse() override {
        m_goPlayer = {};
        m_gcRgdBdy = {};
        m_gcGameInstance = {};
        m_vTrajectory = {};
        m_vOffset = {};
        m_fMovementSpeed = 0.0f;
    }
    void OnFixedStep() override;

    /// A new random aim offset of up to 3 fall-off distances in x and y; z is kept.
    void UpdatePixelOffset();
    void SetPixelOffset(eng::Vec3 vOffset) { m_vOffset = vOffset; }
    float GetMaxMovementSpeed() const { return m_fMaxMovementSpeed; }
    float GetFalloffDistance() const { return m_fMovementSpeedFallOffDistance; }

    static void Describe(eng::Fields<MoveTowardPlayerRigidBodyWithOffset>& f);

protected:
    void SetUp(const char* sSource);
    void Step();
};
