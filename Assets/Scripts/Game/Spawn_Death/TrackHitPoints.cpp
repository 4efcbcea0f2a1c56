#include "Game/Spawn_Death/TrackHitPoints.h"

#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Game/Guns/WeaponsGameLink.h"
#include "Game/Spawn_Death/DeathPayout.h"
#include "Game/Spawn_Death/SpawnPrefab.h"
#include "Global/Core/GAssert.h"
#include "Global/Util/ParticleSystems/SpriteToParticleSystem.h"

ENG_REGISTER_COMPONENT(TrackHitPoints)

void TrackHitPoints::Describe(eng::Fields<TrackHitPoints>& f) {
    f.Field("m_iDefaultHitPoints", &TrackHitPoints::m_iDefaultHitPoints, eng::Range(1, 100000));
    f.Field("m_bIgnoreEnvironmentalKills", &TrackHitPoints::m_bIgnoreEnvironmentalKills);
    f.Field("m_bIgnorePlayerOptionKills", &TrackHitPoints::m_bIgnorePlayerOptionKills);
    f.Field("m_bSpawnExplosionEffect", &TrackHitPoints::m_bSpawnExplosionEffect);
    f.Field("m_goExplosionPrefab", &TrackHitPoints::m_goExplosionPrefab);
    f.Field("m_bPixelShatter", &TrackHitPoints::m_bPixelShatter);
    f.Field("m_goPixelShatterPrefab", &TrackHitPoints::m_goPixelShatterPrefab);
    f.Field("m_iPixelShatterTTL", &TrackHitPoints::m_iPixelShatterTTL);
    f.Field("m_bPlaySFXOnDeath", &TrackHitPoints::m_bPlaySFXOnDeath);
    f.Field("m_iSFX_Explosion", &TrackHitPoints::m_iSFX_Explosion);
    f.Field("m_bPlaySFXOnHit", &TrackHitPoints::m_bPlaySFXOnHit);
    f.Field("m_iSFX_Impact", &TrackHitPoints::m_iSFX_Impact);
    f.Operation("PlayDeathEffects", &TrackHitPoints::PlayDeathEffects);
    f.Operation("DoKilledByEnvironment", &TrackHitPoints::DoKilledByEnvironment);
}

eng::Vec3 TrackHitPoints::Position() const { return gameObject()->transform().Position(); }

void TrackHitPoints::OnStart() {
    if (m_bPixelShatter) {
        // The messages are built only on a failure: pooled enemies start again many times a wave.
        const std::string& sName = gameObject()->name;
        if (!m_goPixelShatterPrefab) GAssert::Assert(false, "No pixel shatter prefab set on " + sName);
        const eng::SpriteRenderer* sr = GetComponent<eng::SpriteRenderer>();
        m_gcSprite = sr ? sr->GetSprite() : nullptr;
        if (!m_gcSprite) GAssert::Assert(false, "No sprite renderer with a sprite on " + sName);
    }
    m_iHitPointsRemaining = static_cast<int32_t>(std::min<uint32_t>(m_iDefaultHitPoints, INT32_MAX));
}

bool TrackHitPoints::ApplyDamage(uint32_t iDamage) {
    // Signed 32-bit arithmetic as the hit points are kept; the cap applies on the first hit too.
    const int32_t r = static_cast<int32_t>(static_cast<uint32_t>(m_iHitPointsRemaining) - iDamage);
    m_iHitPointsRemaining = r < 0 ? 0 : r >= 100 ? Types::s_iPLAYER_MaxDamage : r;
    return m_iHitPointsRemaining > 0;
}

void TrackHitPoints::PlayHitSound() {
    if (!m_bPlaySFXOnHit) return;
    if (GameAudioManager* audio = GameAudioManager::Current()) audio->PlayAudioAtLocation(Position(), m_iSFX_Impact);
}

void TrackHitPoints::DoOnImpactFromPlayer(uint32_t iDamage, bool bIsPlayerOption, bool bPlayerPhysicalCollision) {
    if (bIsPlayerOption && m_bIgnorePlayerOptionKills) return;
    if (m_bDeathDecided) return;
    if (ApplyDamage(iDamage)) {
        PlayHitSound();
        return;
    }
    // Marked first: a payout that reaches back here (a drop touching us) finds us dead.
    m_bDeathDecided = true;
    eng::GameObject* go = gameObject();
    PlayDeathEffects();
    DeathPayout::AddScoreToPlayer(go);
    DeathPayout::AddAchievement(go);
    DeathPayout::AddShakeToCamera(go);
    if (!bPlayerPhysicalCollision) SpawnDrops();
    Die();
}

void TrackHitPoints::Die() {
    m_bDeathDecided = true;
    eng::World::Current().Destroy(gameObject());
}

void TrackHitPoints::SpawnDrops() {
    // Drops made here may add components elsewhere; walk a snapshot.
    m_aDrops.clear();
    gameObject()->GetComponents<SpawnPrefab>(m_aDrops);
    for (SpawnPrefab* drop : m_aDrops) drop->DoSpawnPrefab();
    m_aDrops.clear();
}

void TrackHitPoints::ShatterSprite() {
    if (!m_bPixelShatter) return;
    SpriteToParticleSystem::ExplodeSprite(Position().xy(), Types::s_fVEL_PixelShatterVelocity, m_goPixelShatterPrefab,
                                          m_gcSprite, m_iPixelShatterTTL);
}

void TrackHitPoints::PlayDeathSound() {
    if (!m_bPlaySFXOnDeath) return;
    if (GameAudioManager* audio = GameAudioManager::Current()) audio->PlayAudioAtLocation(Position(), m_iSFX_Explosion);
}

void TrackHitPoints::SpawnExplosion() {
    if (m_bSpawnExplosionEffect && m_goExplosionPrefab) eng::Instantiate(m_goExplosionPrefab, Position());
}

void TrackHitPoints::PlayDeathEffects() {
    ShatterSprite();
    PlayDeathSound();
    SpawnExplosion();
}

void TrackHitPoints::DoKilledByEnvironment() {
    if (m_bIgnoreEnvironmentalKills || m_bDeathDecided) return;
    m_iHitPointsRemaining = 0;
    PlayDeathEffects();
    Die();
}

void TrackHitPoints::KillInstant(bool bPlayerPhysicalCollision) {
    m_iHitPointsRemaining = 1;
    if (SpawnPrefab* first = GetComponent<SpawnPrefab>()) first->SetEnabled(false);
    DoOnImpactFromPlayer(static_cast<uint32_t>(Types::s_iPLAYER_MaxDamage), false, bPlayerPhysicalCollision);
}

int32_t TrackHitPoints::GetHitPointsRemaining() { return m_iHitPointsRemaining == 0 ? 1 : m_iHitPointsRemaining; }

void TrackHitPoints::OnContactEnter(const eng::Contact& contact) {
    if (contact.other && contact.other->CompareTag(Types::s_sTag_Player) && !WeaponsGameLink::IsQuellan())
        KillInstant(true);
}
