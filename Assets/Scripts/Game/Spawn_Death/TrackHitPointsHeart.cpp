#include "Game/Spawn_Death/TrackHitPointsHeart.h"

#include <vector>

#include "Engine/Core/Random.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Game/Guns/WeaponsGameLink.h"
#include "Game/Spawn_Death/DeathPayout.h"
#include "Global/Core/TimerManager.h"

ENG_REGISTER_COMPONENT(TrackHitPointsHeart)

void TrackHitPointsHeart::Describe(eng::Fields<TrackHitPointsHeart>& f) {
    auto base = f.As<TrackHitPoints>();
    TrackHitPoints::Describe(base);
}

void TrackHitPointsHeart::DoOnImpactFromPlayer(uint32_t iDamage, bool bIsPlayerOption, bool) {
    if (m_bUpdateLoop || bIsPlayerOption) return;
    if (!ApplyDamage(iDamage)) {
        if (auto* sr = GetComponent<eng::SpriteRenderer>()) sr->SetEnabled(false);
        // Nothing solid stays behind: shots and ships pass where the heart was.
        std::vector<eng::Collider*> colliders;
        gameObject()->GetComponents(colliders);
        for (eng::Collider* c : colliders) c->SetEnabled(false);
        ShatterSprite();
        PlayDeathSound();
        SpawnExplosion();
        DeathPayout::AddScoreToPlayer(gameObject());
        DeathPayout::AddShakeToCamera(gameObject());
        SpawnDrops();
        m_bUpdateLoop = true;
        WeaponsGameLink::BeginCompletionSequence();
    }
    PlayHitSound();
}

void TrackHitPointsHeart::OnFrame() {
    if (!m_bUpdateLoop) return;
    const float fFrame = eng::World::Current().time().deltaTime;
    if (fFrame <= 0.0f) return;
    m_fExplosionTime += (1.0f / fFrame) * 0.5f * TimerManager::fGameDeltaTime();
    if (m_fExplosionTime < 1.0f) return;
    m_fExplosionTime = 0.0f;
    if (!m_goExplosionPrefab) return;
    eng::Random& rng = eng::Random::Global();
    const eng::Vec3 vAt = Position() + eng::Vec3{rng.Range(-Types::s_fRoomBoundsX, Types::s_fRoomBoundsX),
                                                 rng.Range(-Types::s_fRoomBoundsY, Types::s_fRoomBoundsY), -0.4f};
    eng::Instantiate(m_goExplosionPrefab, vAt);
}
