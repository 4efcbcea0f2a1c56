#include "Game/Transforms/CircularMovementWithSinusoidalSpeed.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Random.h"
#include "Game/Transforms/MoverContext.h"
#include "Game/Transforms/PursuitStep.h"

ENG_REGISTER_COMPONENT(CircularMovementWithSinusoidalSpeed)

void CircularMovementWithSinusoidalSpeed::Describe(eng::Fields<CircularMovementWithSinusoidalSpeed>& f) {
    f.Field("m_fOrbitRotationSpeed", &CircularMovementWithSinusoidalSpeed::m_fOrbitRotationSpeed,
            eng::Range(-100000, 100000));
    f.Field("m_fMinMovementSpeed", &CircularMovementWithSinusoidalSpeed::m_fMinMovementSpeed, eng::Range(-1000, 1000));
    f.Field("m_fMaxMovementSpeed", &CircularMovementWithSinusoidalSpeed::m_fMaxMovementSpeed, eng::Range(-1000, 1000));
    f.Field("m_fSpeedModifierInc", &CircularMovementWithSinusoidalSpeed::m_fSpeedModifierInc, eng::Range(-1000, 1000));
    f.Field("m_fMovementSpeed", &CircularMovementWithSinusoidalSpeed::m_fMovementSpeed, eng::Range(-1000, 1000));
}

void CircularMovementWithSinusoidalSpeed::OnStart() { SetUp(); }

void CircularMovementWithSinusoidalSpeed::SetUp() {
    m_gcRgdBdy = GetComponent<eng::Rigidbody>();
    m_gcPlayerState = MoverContext::PlayerState();
    auto& rng = eng::Random::Global();
    m_fOrbitAngle = rng.Range(0.0f, 359.0f) * eng::kDeg2Rad;
    m_fSpeedModAngle = rng.Range(0.0f, 359.0f) * eng::kDeg2Rad;
    m_vTrajectory = {std::sin(m_fOrbitAngle), std::cos(m_fOrbitAngle), 0.0f};
}

void CircularMovementWithSinusoidalSpeed::OnFixedStep() { Step(); }

void CircularMovementWithSinusoidalSpeed::Step() {
    if (MoverContext::IsPaused() || !MoverContext::PlayerIsAlive()) return;
    const float dt = MoverContext::s_fFixedStep;
    m_fSpeedModAngle += dt * m_fSpeedModifierInc;
    m_fOrbitAngle += dt * m_fOrbitRotationSpeed;
    m_fMovementSpeed = std::clamp(std::sin(m_fSpeedModAngle) * m_fMaxMovementSpeed, m_fMinMovementSpeed,
                                  std::max(m_fMinMovementSpeed, m_fMaxMovementSpeed));
    m_vTrajectory = {std::sin(m_fOrbitAngle), std::cos(m_fOrbitAngle), 0.0f};
    eng::Rigidbody* rb = m_gcRgdBdy.Get();
    PursuitStep::MoveBody(rb, *this,
                          PursuitStep::OwnPosition(rb, *this) + m_vTrajectory.xy() * (m_fMovementSpeed * dt));
}
