#include "Game/Misc/ExplodingMine.h"

#include <cmath>

#include "Engine/Core/World.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Game/Bullets/BulletMovement.h"
#include "Game/NPC/EnemyContext.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/TimerManager.h"
#include "Global/Util/ParticleSystems/SpriteToParticleSystem.h"

ENG_REGISTER_COMPONENT(ExplodingMine)

void ExplodingMine::Describe(eng::Fields<ExplodingMine>& f) {
    f.Field("m_fCountdownSeconds", &ExplodingMine::m_fCountdownSeconds, eng::Range(0, 100000));
    f.Field("m_goExplosionPrefab", &ExplodingMine::m_goExplosionPrefab);
    f.Field("m_iSpikeCount", &ExplodingMine::m_iSpikeCount, eng::Range(0, 360));
    f.Field("m_fAngleOffsetRadians", &ExplodingMine::m_fAngleOffsetRadians, eng::Range(-1000, 1000));
    f.Field("m_goSpike", &ExplodingMine::m_goSpike);
    f.Field("m_fSpawnOffset", &ExplodingMine::m_fSpawnOffset, eng::Range(-1000, 1000));
    f.Field("m_goPixelShatterPrefab", &ExplodingMine::m_goPixelShatterPrefab);
    f.Field("m_iPixelShatterTTL", &ExplodingMine::m_iPixelShatterTTL);
    f.Field("m_iSFX_Windup", &ExplodingMine::m_iSFX_Windup);
    f.Field("m_iSFX_Explosion", &ExplodingMine::m_iSFX_Explosion);
    f.Operation("StartExplosionCountdown", &ExplodingMine::StartExplosionCountdown);
    f.Operation("Explode", &ExplodingMine::Explode);
}

void ExplodingMine::OnStart() {
    if (!m_goSpike) GAssert::Assert(false, "ExplodingMine has no spike prefab on " + gameObject()->name);
}

void ExplodingMine::StartExplosionCountdown() {
    EnemyContext::PlaySfxAt(transform().Position(), m_iSFX_Windup);
    m_iTimerHandle = TimerManager::AddTimer(m_fCountdownSeconds, this, &ExplodingMine::Explode);
}

eng::Vec2 ExplodingMine::SpikeDirection(int32_t i, int32_t n, float fOffsetRadians) {
    const float a = fOffsetRadians + static_cast<float>(i) * 2.0f * eng::kPi / static_cast<float>(n);
    return {std::sin(a), std::cos(a)};
}

void ExplodingMine::Explode() {
    // The countdown and the player's death may both ask; the mine goes off once.
    if (m_bExploded) return;
    m_bExploded = true;
    if (m_iTimerHandle != 0) TimerManager::ClearTimerHandler(m_iTimerHandle, this, &ExplodingMine::Explode);
    m_iTimerHandle = 0;

    const eng::Vec3 vPos = transform().Position();
    if (m_goExplosionPrefab) eng::Instantiate(m_goExplosionPrefab, vPos);
    const eng::SpriteRenderer* r = GetComponent<eng::SpriteRenderer>();
    SpriteToParticleSystem::ExplodeSprite(vPos.xy(), Types::s_fVEL_PixelShatterVelocity, m_goPixelShatterPrefab,
                                          r ? r->GetSprite() : nullptr, m_iPixelShatterTTL);
    EnemyContext::PlaySfxAt(vPos, m_iSFX_Explosion);
    EnemyContext::AddCameraShake(1.0f);
    for (int32_t i = 0; i < m_iSpikeCount; ++i) {
        const eng::Vec2 v = SpikeDirection(i, m_iSpikeCount, m_fAngleOffsetRadians);
        eng::GameObject* spike =
            m_goSpike ? eng::Instantiate(m_goSpike, vPos + eng::Vec3{v.x, v.y, 0.0f} * m_fSpawnOffset) : nullptr;
        if (BulletMovement* b = spike ? spike->GetComponent<BulletMovement>() : nullptr)
            b->InitBullet(eng::Vec3{v.x, v.y, 0.0f}, Types::s_fVEL_MineSpikeMovementVelocity, false);
    }
    if (eng::World::HasCurrent()) eng::World::Current().Destroy(gameObject());
}

void ExplodingMine::OnDisable() {
    if (m_iTimerHandle != 0) TimerManager::ClearTimerHandler(m_iTimerHandle, this, &ExplodingMine::Explode);
    m_iTimerHandle = 0;
}
