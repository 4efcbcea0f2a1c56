#include "Game/Transforms/MoveTowardPlayerErratic.h"

#include <cmath>

#include "Engine/Core/Random.h"
#include "Game/Transforms/MoverContext.h"
#include "Game/Transforms/PursuitStep.h"

ENG_REGISTER_COMPONENT(MoveTowardPlayerErratic)

void MoveTowardPlayerErratic::Describe(eng::Fields<MoveTowardPlayerErratic>& f) {
    f.Field("m_fMinDecisionDuration", &MoveTowardPlayerErratic::m_fMinDecisionDuration, eng::Range(0, 100000));
    f.Field("m_fMaxDecisionDuration", &MoveTowardPlayerErratic::m_fMaxDecisionDuration, eng::Range(0, 100000));
    f.Field("m_fMovementSpeed", &MoveTowardPlayerErratic::m_fMovementSpeed, eng::Range(-1000, 1000));
}

void MoveTowardPlayerErratic::OnStart() { SetUp(); }

void MoveTowardPlayerErratic::SetUp() {
    m_gcRgdBdy = GetComponent<eng::Rigidbody>();
    GetDirToPlayer();
}

void MoveTowardPlayerErratic::GetDirToPlayer() { GetDirToPlayer(eng::Random::Global().Range(0.0f, 99.0f)); }

void MoveTowardPlayerErratic::GetDirToPlayer(float fRoll) {
    eng::Vec2 own = PursuitStep::OwnPosition(m_gcRgdBdy.Get(), *this);
    eng::Vec2 d = (MoverContext::PlayerPosition().xy() - own).Normalized();
    // Halves round to even (the default rounding mode), so each axis becomes -1, 0 or 1.
    float rx = std::nearbyint(d.x), ry = std::nearbyint(d.y);
    float bearing = std::atan2(rx, ry) * eng::kRad2Deg;  // from +y toward +x
    if (fRoll > 60.0f) bearing += 45.0f;
    else if (fRoll < 40.0f) bearing -= 45.0f;
    m_vTraj = {std::sin(bearing * eng::kDeg2Rad), std::cos(bearing * eng::kDeg2Rad), 0.0f};
    m_fNextEventTime =
        MoverContext::GameTime() + eng::Random::Global().Range(m_fMinDecisionDuration, m_fMaxDecisionDuration);
}

void MoveTowardPlayerErratic::OnFixedStep() { Step(); }

void MoveTowardPlayerErratic::Step() {
    if (MoverContext::IsPaused() || !MoverContext::PlayerMayMove()) return;
    if (MoverContext::GameTime() > m_fNextEventTime) GetDirToPlayer();
    eng::Rigidbody* rb = m_gcRgdBdy.Get();
    PursuitStep::MoveBody(
        rb, *this,
        PursuitStep::OwnPosition(rb, *this) + m_vTraj.xy() * (m_fMovementSpeed * MoverContext::s_fFixedStep));
}
