#pragma once
// Drifts its rigid body along wide loops: the heading turns slowly and steadily while the
// speed swells and ebbs on a sine wave, clamped between a negative minimum (backing up) and
// the maximum. Stands still while the game is paused or the ship is dead.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Physics/Rigidbody.h"

class CircularMovementWithSinusoidalSpeed : public eng::Component {
public:
    float m_fOrbitRotationSpeed = 0.1f;  // radians per second
    float m_fMinMovementSpeed = -1.0f;
    float m_fMaxMovementSpeed = 2.0f;
    float m_fSpeedModifierInc = 0.1f;  // radians per second
    float m_fMovementSpeed = 0.5f;
    float m_fSpeedModAngle = 0.0f;
    float m_fOrbitAngle = 0.0f;
    eng::Vec3 m_vTrajectory{};
    eng::Ref<eng::Rigidbody> m_gcRgdBdy;
    eng::Ref<eng::Component> m_gcPlayerState;

    void OnStart() override;
    void OnFixedStep() override;

    static void Describe(eng::Fields<CircularMovementWithSinusoidalSpeed>& f);

protected:
    /// Body, player state, random phases and the first heading.
    void SetUp();
    void Step();
};
