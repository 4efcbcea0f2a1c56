#include "Game/NPC/Behaviour_BabyEnforcer.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/World.h"
#include "Game/Guns/BabyEnforcerGun.h"
#include "Game/NPC/EnemyContext.h"
#include "Game/Transforms/MoveTowardPlayerRigidBodyWithOffset.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(Behaviour_BabyEnforcer)

namespace {
// Closed 1..100 draws, as the decisions are written in percent.
float Percent() { return eng::Random::Global().Range(1.0f, 100.0f); }
float Sign() { return Percent() > 50.0f ? 1.0f : -1.0f; }
}  // namespace

void Behaviour_BabyEnforcer::Describe(eng::Fields<Behaviour_BabyEnforcer>& f) {
    auto base = f.As<EnemyObjectBase>();
    EnemyObjectBase::Describe(base);
    f.Field("m_bThisComponentUpdatesMovement", &Behaviour_BabyEnforcer::m_bThisComponentUpdatesMovement);
    f.Field("m_fMovementSpeed", &Behaviour_BabyEnforcer::m_fMovementSpeed, eng::Range(-1000, 1000));
    f.Field("m_vTrajectory", &Behaviour_BabyEnforcer::m_vTrajectory);
    f.Operation("BehaviourUpdate", &Behaviour_BabyEnforcer::BehaviourUpdate);
}

void Behaviour_BabyEnforcer::TakeParts() {
    m_gcMovementComponent = GetComponent<MoveTowardPlayerRigidBodyWithOffset>();
    m_goPlayerObject = EnemyContext::PlayerObject();
    m_gcRdgBdy = GetComponent<eng::Rigidbody>();
}

void Behaviour_BabyEnforcer::OnStart() {
    TakeParts();
    OnRoomEnter();
}

void Behaviour_BabyEnforcer::DrawNextEventTime(float fMin, float fMax) {
    m_fNextEventTime = TimerManager::fGameTime() + eng::Random::Global().Range(fMin, fMax);
}

void Behaviour_BabyEnforcer::OnRoomEnter() {
    EnemyObjectBase::OnRoomEnter();
    DrawNextEventTime(1.0f, 2.0f);
}

void Behaviour_BabyEnforcer::OnPlayerRespawn() {
    if (eng::World::HasCurrent()) eng::World::Current().Destroy(gameObject());
}

void Behaviour_BabyEnforcer::BehaviourUpdate() {
    if (!m_goPlayerObject) return;
    MoveTowardPlayerRigidBodyWithOffset* pursuit = m_gcMovementComponent.Get();

    if (Percent() > 90.0f) {
        // Angry: the next decision comes at the next fixed step, and may re-roll the diagonal.
        m_fMovementSpeed = pursuit ? pursuit->GetMaxMovementSpeed() : m_fMovementSpeed;
        m_vTrajectory.x = Sign();
        m_vTrajectory.y = Sign();
        if (pursuit) pursuit->SetEnabled(false);
        m_bThisComponentUpdatesMovement = true;
        if (BabyEnforcerGun* gun = GetComponent<BabyEnforcerGun>()) gun->m_bIsAngry = true;
        return;
    }

    const float fDistance = (m_goPlayerObject->transform().Position() - transform().Position()).Length();
    const float fFalloff = pursuit ? pursuit->GetFalloffDistance() : 0.0f;
    auto& rng = eng::Random::Global();
    if (fDistance < 2.0f * fFalloff) {
        if (pursuit)
            pursuit->SetPixelOffset({rng.Range(-Types::s_fBrakkusHalfRoomBoundsX, Types::s_fBrakkusHalfRoomBoundsX),
                                     rng.Range(-Types::s_fBrakkusHalfRoomBoundsY, Types::s_fBrakkusHalfRoomBoundsY),
                                     0.0f});
        DrawNextEventTime(2.0f, 5.0f);
    } else {
        if (Percent() > 20.0f && pursuit) pursuit->UpdatePixelOffset();
        DrawNextEventTime(1.0f, 2.0f);
    }
}

eng::Vec2 Behaviour_BabyEnforcer::NextAngryPosition() const {
    const eng::Vec3 vPos = transform().Position();
    return vPos.xy() + m_vTrajectory.xy() * (m_fMovementSpeed * TimerManager::fFixedDeltaTime());
}

void Behaviour_BabyEnforcer::MoveBodyTo(eng::Vec2 vPos) {
    if (eng::Rigidbody* rb = m_gcRdgBdy.Get()) rb->MovePosition(vPos);
    else transform().SetPosition(vPos);
}

void Behaviour_BabyEnforcer::OnFixedStep() {
    if (m_fNextEventTime < TimerManager::fGameTime()) BehaviourUpdate();
    if (m_bThisComponentUpdatesMovement && !TimerManager::IsPaused()) MoveBodyTo(NextAngryPosition());
}
