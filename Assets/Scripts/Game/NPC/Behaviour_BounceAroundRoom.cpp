#include "Game/NPC/Behaviour_BounceAroundRoom.h"

#include "Engine/Core/Random.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Game/NPC/EnemyContext.h"
#include "Global/Core/MathUtil.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(Behaviour_BounceAroundRoom)

namespace {
// The ray that finds the surface starts this far beyond the contact and runs back over 2 units.
constexpr float kRayBackOff = 1.5f;
constexpr float kRayLength = 2.0f;
}  // namespace

void Behaviour_BounceAroundRoom::Describe(eng::Fields<Behaviour_BounceAroundRoom>& f) {
    auto base = f.As<EnemyObjectBase>();
    EnemyObjectBase::Describe(base);
    f.Field("m_fMovementSpeed", &Behaviour_BounceAroundRoom::m_fMovementSpeed, eng::Range(-1000, 1000));
    f.Field("m_iCollideAgainst", &Behaviour_BounceAroundRoom::m_iCollideAgainst);
    f.Field("m_bPlaySFXOnImpact", &Behaviour_BounceAroundRoom::m_bPlaySFXOnImpact);
    f.Field("m_iSFX", &Behaviour_BounceAroundRoom::m_iSFX);
}

void Behaviour_BounceAroundRoom::OnStart() {
    m_gcRdgBdy = GetComponent<eng::Rigidbody>();
    m_gcCollider = GetComponent<eng::CircleCollider>();
}

void Behaviour_BounceAroundRoom::OnRoomEnter() {
    EnemyObjectBase::OnRoomEnter();
    auto& rng = eng::Random::Global();
    m_vTrajectory = {1.0f, 1.0f, 0.0f};
    if (rng.Range(-1.0f, 1.0f) > 0.0f) m_vTrajectory.x = -m_vTrajectory.x;
    if (rng.Range(-1.0f, 1.0f) > 0.0f) m_vTrajectory.y = -m_vTrajectory.y;
    m_bBehaviourCanUpdate = true;
}

eng::Vec2 Behaviour_BounceAroundRoom::Reflect(eng::Vec2 v, eng::Vec2 n) {
    const float fLenSq = n.LengthSquared();
    if (fLenSq < 1e-12f) return v;
    return v - n * (2.0f * eng::Vec2::Dot(v, n) / fLenSq);
}

eng::Vec3 Behaviour_BounceAroundRoom::ReflectOffArenaEdge(eng::Vec3 vTraj, eng::Vec2 vWallNormal) {
    // The bounds check gives x pointing back into the arena and y pointing out of it.
    if (vWallNormal.x != 0.0f && vTraj.x * vWallNormal.x < 0.0f) vTraj.x = -vTraj.x;
    if (vWallNormal.y != 0.0f && vTraj.y * vWallNormal.y > 0.0f) vTraj.y = -vTraj.y;
    return vTraj;
}

void Behaviour_BounceAroundRoom::PlayBounce() {
    if (m_bPlaySFXOnImpact) EnemyContext::PlaySfxAt(transform().Position(), m_iSFX);
}

void Behaviour_BounceAroundRoom::OnFixedStep() {
    if (!m_bBehaviourCanUpdate || TimerManager::IsPaused()) return;
    const eng::Vec2 vPos = transform().Position().xy();
    const eng::CircleCollider* collider = m_gcCollider.Get();
    const eng::Vec2 n = MathUtil::GetReflectionVectorFromBrakkusBoundsCheck(vPos, collider ? collider->radius : 0.0f);
    if (n.x != 0.0f || n.y != 0.0f) {
        const eng::Vec3 vTurned = ReflectOffArenaEdge(m_vTrajectory, n);
        if (!(vTurned == m_vTrajectory)) PlayBounce();
        m_vTrajectory = vTurned;
    }
    const eng::Vec2 vNext = vPos + m_vTrajectory.xy() * (m_fMovementSpeed * TimerManager::fFixedDeltaTime());
    if (eng::Rigidbody* rb = m_gcRdgBdy.Get()) rb->MovePosition(vNext);
    else transform().SetPosition(vNext);
}

void Behaviour_BounceAroundRoom::OnContactEnter(const eng::Contact& contact) {
    if (!m_bBehaviourCanUpdate) return;
    const eng::PhysicsSystem* physics = eng::PhysicsSystem::Current();
    if (!physics) return;
    const eng::Vec2 vStart = contact.point + contact.normal * kRayBackOff;
    eng::RaycastHit hit;
    if (!physics->RayCast(vStart, -contact.normal, kRayLength, m_iCollideAgainst, hit)) return;
    const eng::Vec2 vTurned = Reflect(m_vTrajectory.xy(), hit.normal).Normalized();
    m_vTrajectory = {vTurned.x, vTurned.y, 0.0f};
    PlayBounce();
}
