#pragma once
// A mine: once armed it winds up for m_fCountdownSeconds, then bursts into its pixels and
// throws m_iSpikeCount spikes evenly round itself, the first at m_fAngleOffsetRadians from
// straight up and the rest clockwise. Destroying it during the countdown cancels the blast.
#include <cstdint>

#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Data/Template.h"
#include "Global/Core/Types.h"
#include "Global/GameAudioManager.h"

class ExplodingMine : public eng::Component {
public:
    // ---- set by the template -----------------------------------------------------------------
    float m_fCountdownSeconds = 1.0f;
    eng::Prefab m_goExplosionPrefab;
    int32_t m_iSpikeCount = 1;
    float m_fAngleOffsetRadians = 0.0f;
    eng::Prefab m_goSpike;  // required; carries a bullet movement
    float m_fSpawnOffset = 0.08f;
    eng::Prefab m_goPixelShatterPrefab;
    EPixelShatterLife m_iPixelShatterTTL = EPixelShatterLife::_SHORT;
    EGameSFX m_iSFX_Windup = EGameSFX::_SFX_MINE_WINDUP_SMALL;
    EGameSFX m_iSFX_Explosion = EGameSFX::_SFX_EXPLOSION_NPC_SMALL;

    // ---- state -------------------------------------------------------------------------------
    uint64_t m_iTimerHandle = 0;

    void StartExplosionCountdown();
    void Explode();

    /// Direction of spike i of n: (sin a, cos a) with a = offset + i x 2 pi / n.
    static eng::Vec2 SpikeDirection(int32_t i, int32_t n, float fOffsetRadians);

    void OnStart() override;
    /// Back from its template's pool: the state a new copy starts with.
    void OnReuse() override {
        m_iTimerHandle = 0;
        m_bExploded = false;
    }
    void OnDisable() override;

    static void Describe(eng::Fields<ExplodingMine>& f);

private:
    bool m_bExploded = false;
};
