#pragma once
// The final boss heart of game A. Its death does not remove it: the heart goes invisible and
// without collision, pays out, starts the completion sequence and keeps exploding all over the
// room (one explosion every second frame at normal speed, fewer as the game clock slows).
#include "Game/Spawn_Death/TrackHitPoints.h"

class TrackHitPointsHeart : public TrackHitPoints {
public:
    bool m_bUpdateLoop = false;     // the heart has died and its explosion loop runs
    float m_fExplosionTime = 0.0f;  // progress toward the next loop explosion

    /// Ignores the option and every hit after its death; plays the hit sound on every hit,
    /// the killing one included.
    void DoOnImpactFromPlayer(uint32_t iDamage, bool bIsPlayerOption, bool bPlayerPhysicalCollision) override;

    void OnFrame() override;

    static void Describe(eng::Fields<TrackHitPointsHeart>& f);
};
