#include "Game/Transforms/BounceAroundEnvironment.h"

#include <cmath>

#include "Engine/Core/Random.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Game/Transforms/MoverContext.h"
#include "Game/Transforms/PursuitStep.h"
#include "Global/Core/MathUtil.h"

ENG_REGISTER_COMPONENT(BounceAroundEnvironment)

namespace {
// The contact ray starts this far out along the contact normal and looks back this far.
constexpr float kRayBackOff = 1.5f;
constexpr float kRayLength = 2.0f;
}  // namespace

void BounceAroundEnvironment::Describe(eng::Fields<BounceAroundEnvironment>& f) {
    f.Field("m_fMovementSpeed", &BounceAroundEnvironment::m_fMovementSpeed, eng::Range(-1000, 1000));
    f.Field("m_iCollideAgainst", &BounceAroundEnvironment::m_iCollideAgainst);
    f.Field("m_bPlaySFXOnImpact", &BounceAroundEnvironment::m_bPlaySFXOnImpact);
    f.Field("m_iSFX", &BounceAroundEnvironment::m_iSFX);
}

void BounceAroundEnvironment::OnStart() {
    m_gcRdgBdy = GetComponent<eng::Rigidbody>();
    m_gcCollider = GetComponent<eng::CircleCollider>();
}

void BounceAroundEnvironment::OnRoomEnter() {
    auto& rng = eng::Random::Global();
    m_vTrajectory = {1.0f, 1.0f, 0.0f};
    if (rng.Range(-1.0f, 1.0f) > 0.0f) m_vTrajectory.x = -m_vTrajectory.x;
    if (rng.Range(-1.0f, 1.0f) > 0.0f) m_vTrajectory.y = -m_vTrajectory.y;
    m_vInitPosition = transform().Position();
    m_bIsActive = true;
}

float BounceAroundEnvironment::Radius() const {
    const eng::CircleCollider* c = m_gcCollider.Get();
    return c ? c->radius : 0.0f;
}

void BounceAroundEnvironment::PlayBounce() {
    if (m_bPlaySFXOnImpact) MoverContext::PlaySfxAt(transform().Position(), m_iSFX);
}

void BounceAroundEnvironment::OnFixedStep() {
    if (!m_bIsActive || MoverContext::IsPaused()) return;
    eng::Rigidbody* rb = m_gcRdgBdy.Get();
    const eng::Vec2 pos = PursuitStep::OwnPosition(rb, *this);
    const eng::Vec2 n = MathUtil::GetReflectionVectorFromBoundsCheck(pos, Radius());
    if (n.x != 0.0f || n.y != 0.0f) {
        PlayBounce();
        m_vTrajectory = eng::Vec3{Reflect(m_vTrajectory.xy(), n), m_vTrajectory.z};
    }
    const eng::Vec2 next = pos + m_vTrajectory.xy() * (m_fMovementSpeed * MoverContext::s_fFixedStep);
    PursuitStep::MoveBody(rb, *this, MathUtil::GetBoundsCheckedVector(next, 0.0f).xy());
}

void BounceAroundEnvironment::OnContactEnter(const eng::Contact& contact) {
    if (!m_bIsActive) return;
    // Ask the wall itself for its face: the contact normal of a ball meeting a corner is not
    // the surface it should bounce off.
    eng::Vec2 heading = m_vTrajectory.xy();
    eng::RaycastHit hit;
    eng::PhysicsSystem* physics = eng::PhysicsSystem::Current();
    if (physics && physics->RayCast(contact.point + contact.normal * kRayBackOff, -contact.normal, kRayLength,
                                    m_iCollideAgainst, hit))
        heading = Reflect(heading, hit.normal);
    m_vTrajectory = eng::Vec3{heading.Normalized(), m_vTrajectory.z};
    PlayBounce();
}
