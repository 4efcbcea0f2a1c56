#include "Game/Triggers/TriggerMineExplosion.h"

#include "Engine/Physics/PhysicsSystem.h"
#include "Game/Misc/ExplodingMine.h"
#include "Game/Spawn_Death/TrackHitPoints.h"
#include "Global/Core/Types.h"

ENG_REGISTER_COMPONENT(TriggerMineExplosion)

namespace {
// Every layer but the one kept out of ray casts (layer 2 by the engine's convention).
constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
}  // namespace

void TriggerMineExplosion::Describe(eng::Fields<TriggerMineExplosion>& f) {
    auto base = f.As<TriggerInRangeOfPlayer>();
    TriggerInRangeOfPlayer::Describe(base);
    f.Field("m_fRaycastOffset", &TriggerMineExplosion::m_fRaycastOffset, eng::Range(-1000, 1000));
}

bool TriggerMineExplosion::PlayerInSight(eng::Vec2 vMine, eng::Vec2 d) const {
    const eng::PhysicsSystem* physics = eng::PhysicsSystem::Current();
    if (!physics) return false;
    const eng::Vec2 u = d.Normalized();
    eng::RaycastHit hit;
    if (!physics->RayCast(vMine + u * m_fRaycastOffset, u, m_fTriggerDistance - m_fRaycastOffset, kDefaultRaycastLayers,
                          hit))
        return false;
    return hit.object && hit.object->CompareTag(Types::s_sTag_Player);
}

void TriggerMineExplosion::OnFrame() {
    if (!MayTest()) return;
    const eng::Vec2 vMine = transform().Position().xy();
    const eng::Vec2 d = m_goPlayerObject->transform().Position().xy() - vMine;
    m_bPlayerInRange = false;
    const bool bInRange = m_bRespectColliders ? PlayerInSight(vMine, d) : d.Length() <= m_fTriggerDistance;
    if (!bInRange) return;
    m_bPlayerInRange = true;
    if (ExplodingMine* mine = GetComponent<ExplodingMine>()) mine->StartExplosionCountdown();
    ShowActiveMaterial();
    if (TrackHitPoints* hp = GetComponent<TrackHitPoints>()) hp->SetEnabled(false);
    SetEnabled(false);
}

void TriggerMineExplosion::OnPlayerHasDied() {
    if (!m_bPlayerInRange && Enabled()) return;  // an idle mine keeps its state
    if (ExplodingMine* mine = GetComponent<ExplodingMine>()) mine->Explode();
    m_bIsActive = false;
}
