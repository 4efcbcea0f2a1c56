#include "Game/Bullets/BulletMovement.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Game/Guns/WeaponsGameLink.h"
#include "Game/Spawn_Death/DeathPayout.h"
#include "Game/Spawn_Death/TrackHitPoints.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(BulletMovement)

void BulletMovement::Describe(eng::Fields<BulletMovement>& f) {
    f.Field("m_iSpawnEffect", &BulletMovement::m_iSpawnEffect);
    f.Field("m_iDespawnEffect", &BulletMovement::m_iDespawnEffect);
    f.Field("m_goSpawnParticleEffect", &BulletMovement::m_goSpawnParticleEffect);
    f.Field("m_goImpactParticleEffect", &BulletMovement::m_goImpactParticleEffect);
    f.Field("m_iBulletDamage", &BulletMovement::m_iBulletDamage, eng::Range(0, Types::s_iPLAYER_MaxDamage));
    f.Operation("DeInitBullet", &BulletMovement::DeInitBullet);
}

void BulletMovement::OnCreate() {
    m_gcRgdBdy = GetComponent<eng::Rigidbody>();
    m_gcCollider = GetComponent<eng::QueryCollider>();
    m_iDamageRemaining = static_cast<int32_t>(std::min<uint32_t>(m_iBulletDamage, Types::s_iPLAYER_MaxDamage));
}

void BulletMovement::OnReuse() {
    // Back from its template's pool (sparks): parked, as a new copy is.
    m_bIsAlive = false;
    m_fMovementSpeed = 0.0f;
    m_vTrajectory = {};
    m_iDamageRemaining = static_cast<int32_t>(std::min<uint32_t>(m_iBulletDamage, Types::s_iPLAYER_MaxDamage));
}

eng::Vec2 BulletMovement::Position2D() const { return gameObject()->transform().Position().xy(); }

bool BulletMovement::IsInFlight() const { return m_bIsAlive && gameObject() && gameObject()->ActiveInHierarchy(); }

float BulletMovement::BoundsFudge() const {
    const eng::QueryCollider* q = m_gcCollider.Get();
    if (!q) return 0.0f;
    return q->shape == eng::ShapeType::Box ? q->size.x : q->radius * 2.0f;
}

void BulletMovement::PlaceAt(eng::Vec3 vPosition) {
    eng::Transform& t = gameObject()->transform();
    t.SetPosition(vPosition);
    if (eng::QueryCollider* q = m_gcCollider.Get()) q->Place(vPosition.xy());
}

void BulletMovement::InitBullet(eng::Vec3 vTraj, float fMovementSpeed, bool bPlayAudio) {
    m_bIsAlive = true;
    m_vTrajectory = vTraj.Normalized().xy();
    m_fMovementSpeed = fMovementSpeed;
    m_iDamageRemaining = static_cast<int32_t>(std::min<uint32_t>(m_iBulletDamage, Types::s_iPLAYER_MaxDamage));

    if (eng::Rigidbody* rb = m_gcRgdBdy.Get()) rb->WakeUp();
    if (eng::QueryCollider* q = m_gcCollider.Get()) q->SetEnabled(true);

    const eng::Vec3 vPos = gameObject()->transform().Position();
    if (m_goSpawnParticleEffect) eng::Instantiate(m_goSpawnParticleEffect, vPos);
    if (bPlayAudio)
        if (GameAudioManager* audio = GameAudioManager::Current()) audio->PlayAudioAtLocation(vPos, m_iSpawnEffect);

    // The sprite points along the flight; the collider takes the turn with it at once.
    const float fAngle = std::atan2(vTraj.y, vTraj.x) * eng::kRad2Deg;
    if (eng::QueryCollider* q = m_gcCollider.Get()) q->Place(vPos.xy(), fAngle);
    else gameObject()->transform().SetRotationZ(fAngle);
}

void BulletMovement::AddOwnCameraShake() {
    if (m_bIsAlive) DeathPayout::AddShakeToCamera(gameObject());
}

void BulletMovement::StopFlight() {
    m_bIsAlive = false;
    m_vTrajectory = {};
    m_fMovementSpeed = 0.0f;
}

void BulletMovement::DeInitBullet() {
    AddOwnCameraShake();
    StopFlight();
    if (eng::Rigidbody* rb = m_gcRgdBdy.Get()) {
        rb->SetVelocity({});
        rb->Sleep();
    }
    // A pooled bullet parks inactive; the object keeps its place until the gun fires it again.
    if (m_gcRgdBdy || m_gcCollider) gameObject()->SetActive(false);
    if (eng::QueryCollider* q = m_gcCollider.Get()) q->SetEnabled(false);
}

void BulletMovement::CheckRoomBounds(float fFudge) {
    if (!WeaponsGameLink::BoundsCheckPosition(Position2D(), fFudge)) DeInitBullet();
}

void BulletMovement::MoveOneStep(float fFixedDelta) {
    const eng::Vec2 vTarget = Position2D() + m_vTrajectory * (m_fMovementSpeed * fFixedDelta);
    if (eng::Rigidbody* rb = m_gcRgdBdy.Get()) rb->MovePosition(vTarget);
    else gameObject()->transform().SetPosition(vTarget);
}

void BulletMovement::OnFixedStep() {
    if (TimerManager::IsPaused()) return;
    CheckRoomBounds(BoundsFudge());
    if (!m_bIsAlive) return;  // parked: stays put
    MoveOneStep(TimerManager::fFixedDeltaTime());
}

void BulletMovement::DieOnImpact(const eng::Contact& contact) {
    // The effect sits just off the struck surface, on the bullet's side of it (the contact
    // normal points from the bullet into what it hit), in front of the room.
    const eng::Vec3 vImpact =
        eng::Vec3{contact.point.x, contact.point.y, Types::s_fPOS_FrontLayerZ} -
        eng::Vec3{contact.normal.x, contact.normal.y, 0.0f} * Types::s_fPOS_ImpactEffectSpawnOffset;
    if (m_goImpactParticleEffect) eng::Instantiate(m_goImpactParticleEffect, vImpact);
    if (GameAudioManager* audio = GameAudioManager::Current())
        audio->PlayAudioAtLocation(gameObject()->transform().Position(), m_iDespawnEffect);
    DeInitBullet();
}

void BulletMovement::OnContactEnter(const eng::Contact& contact) {
    if (!m_bIsAlive || !contact.other) return;
    const eng::GameObject& other = *contact.other;
    // Bullets of one side pass through each other: a fanned shot starts from one point.
    if (other.tag == gameObject()->tag) return;
    auto clampDamage = [](int32_t v) { return std::clamp(v, 0, Types::s_iPLAYER_MaxDamage); };

    if (other.CompareTag(Types::s_sTAG_Environment) || other.CompareTag(Types::s_sTAG_Doorway)) {
        m_iDamageRemaining = 0;
    } else if (other.CompareTag(Types::s_sTag_EnemyBullets)) {
        m_iDamageRemaining = clampDamage(m_iDamageRemaining - 1);
        if (m_iDamageRemaining > 0) return;  // flies on
    } else if (other.CompareTag(Types::s_sTag_Enemy) || other.CompareTag(Types::s_sTag_Destructible)) {
        if (gameObject()->CompareTag(Types::s_sTag_PlayerBullets)) {
            if (TrackHitPoints* hp = other.GetComponent<TrackHitPoints>()) {
                const int32_t iHitPoints = hp->GetHitPointsRemaining();
                hp->DoOnImpactFromPlayer(static_cast<uint32_t>(m_iDamageRemaining), false, false);
                m_iDamageRemaining = clampDamage(m_iDamageRemaining - iHitPoints);
                if (m_iDamageRemaining > 0) return;  // pierces
            } else {
                m_iDamageRemaining = 0;
            }
        } else {
            m_iDamageRemaining = 0;
        }
    } else {
        m_iDamageRemaining = 0;
    }
    DieOnImpact(contact);
}
