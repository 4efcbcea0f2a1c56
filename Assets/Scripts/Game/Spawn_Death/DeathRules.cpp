#include "Game/Spawn_Death/DeathRules.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Game/Bullets/BulletMovement.h"
#include "Game/Guns/WeaponsGameLink.h"
#include "Game/Spawn_Death/TrackHitPoints.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"
#include "Global/Core/Types.h"

ENG_REGISTER_COMPONENT(DestroyOnImpact)
ENG_REGISTER_COMPONENT(DestroyObstacleOnImpact)
ENG_REGISTER_COMPONENT(DestroyOnPlayerDeath)
ENG_REGISTER_COMPONENT(DestroyOnRoomTransition)
ENG_REGISTER_COMPONENT(ColliderDoPlayerDeath)
ENG_REGISTER_COMPONENT(TriggerDoPlayerDeath)
ENG_REGISTER_COMPONENT(TriggerMaxDamageFromPlayer)

namespace {

// An enemy bullet absorbed by an obstacle or the option. One in flight is returned the way
// its kind returns (a pooled bullet parks in its gun's ring, so the gun keeps working; sparks
// and spikes go); anything else is destroyed.
void RemoveEnemyBullet(eng::GameObject* go) {
    BulletMovement* b = go->GetComponent<BulletMovement>();
    if (b && b->m_bIsAlive) b->DeInitBullet();
    else eng::World::Current().Destroy(go);
}

}  // namespace

// ---- DestroyOnImpact ---------------------------------------------------------------------------

void DestroyOnImpact::Describe(eng::Fields<DestroyOnImpact>& f) {
    f.Field("m_bAnyObject", &DestroyOnImpact::m_bAnyObject);
}

void DestroyOnImpact::Touch(const eng::Contact& contact) {
    if (!Enabled() || !contact.other) return;
    if (!m_bAnyObject && !contact.other->CompareTag(Types::s_sTAG_Environment) &&
        !contact.other->CompareTag(Types::s_sTag_Player))
        return;
    TrackHitPoints* hp = GetComponent<TrackHitPoints>();
    GAssert::Assert(hp != nullptr, "DestroyOnImpact needs a TrackHitPoints on " + gameObject()->name);
    if (hp) hp->KillInstant(false);
    SetEnabled(false);
}

// ---- DestroyObstacleOnImpact -------------------------------------------------------------------

void DestroyObstacleOnImpact::Describe(eng::Fields<DestroyObstacleOnImpact>& f) {
    f.Field("m_bKillEverything", &DestroyObstacleOnImpact::m_bKillEverything);
}

void DestroyObstacleOnImpact::OnStart() { m_fEventTime = TimerManager::fGameTime(); }

void DestroyObstacleOnImpact::OnFrame() {
    if (!m_bKillEverything && TimerManager::fGameTime() - m_fEventTime > s_fProtectiveSeconds) m_bKillEverything = true;
}

void DestroyObstacleOnImpact::KillSelf() {
    TrackHitPoints* own = GetComponent<TrackHitPoints>();
    GAssert::Assert(own != nullptr, "DestroyObstacleOnImpact needs a TrackHitPoints on " + gameObject()->name);
    if (own) own->DoKilledByEnvironment();
}

void DestroyObstacleOnImpact::Touch(const eng::Contact& contact) {
    eng::GameObject* other = contact.other;
    if (!other) return;
    if (other->CompareTag(Types::s_sTag_Enemy)) {
        if (TrackHitPoints* hp = other->GetComponent<TrackHitPoints>()) hp->DoKilledByEnvironment();
        if (m_bKillEverything) KillSelf();
    } else if (other->CompareTag(Types::s_sTag_EnemyBullets)) {
        RemoveEnemyBullet(other);
        if (m_bKillEverything) KillSelf();
    }
}

// ---- DestroyOnPlayerDeath ----------------------------------------------------------------------

void DestroyOnPlayerDeath::Describe(eng::Fields<DestroyOnPlayerDeath>&) {}

void DestroyOnPlayerDeath::OnCreate() { m_gcHitPoints = GetComponent<TrackHitPoints>(); }

void DestroyOnPlayerDeath::OnFrame() {
    if (!WeaponsGameLink::HasPlayer() || WeaponsGameLink::PlayerStateSaysAlive()) return;
    if (TrackHitPoints* hp = m_gcHitPoints.Get()) hp->DoKilledByEnvironment();  // an immune one is asked again
    else eng::World::Current().Destroy(gameObject());
}

// ---- DestroyOnRoomTransition -------------------------------------------------------------------

void DestroyOnRoomTransition::Describe(eng::Fields<DestroyOnRoomTransition>& f) {
    f.Operation("OnRoomTransition", &DestroyOnRoomTransition::OnRoomTransition);
}

void DestroyOnRoomTransition::OnStart() {
    m_bStarted = true;
    OnEnable();
}

void DestroyOnRoomTransition::OnEnable() {
    if (!m_bStarted || m_bListening) return;
    Messenger::AddListener(Types::s_sGF_BeginRoomTransition, this, &DestroyOnRoomTransition::OnRoomTransition);
    m_bListening = true;
}

void DestroyOnRoomTransition::OnDisable() {
    if (!m_bListening) return;
    Messenger::RemoveListener(Types::s_sGF_BeginRoomTransition, this, &DestroyOnRoomTransition::OnRoomTransition);
    m_bListening = false;
}

void DestroyOnRoomTransition::OnRoomTransition() { eng::World::Current().Destroy(gameObject()); }

// ---- player deaths and the option --------------------------------------------------------------

void ColliderDoPlayerDeath::OnContactEnter(const eng::Contact& contact) {
    if (contact.other && contact.other->CompareTag(Types::s_sTag_Player)) WeaponsGameLink::MarkPlayerForDeath();
}

void TriggerDoPlayerDeath::OnTriggerEnter(const eng::Contact& contact) {
    if (contact.other && contact.other->CompareTag(Types::s_sTag_Player)) WeaponsGameLink::MarkPlayerForDeath();
}

void TriggerMaxDamageFromPlayer::OnTriggerEnter(const eng::Contact& contact) {
    eng::GameObject* other = contact.other;
    if (!other) return;
    if (other->CompareTag(Types::s_sTag_EnemyBullets)) RemoveEnemyBullet(other);
    if (TrackHitPoints* hp = other->GetComponent<TrackHitPoints>())
        hp->DoOnImpactFromPlayer(static_cast<uint32_t>(Types::s_iPLAYER_MaxDamage), true, false);
}
