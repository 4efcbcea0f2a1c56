#pragma once
// Arms the mine on its object once the player comes within range: a circle, or with
// m_bRespectColliders a ray that walls in between block. When the player dies, a mine that
// was armed explodes at once.
#include "Game/Triggers/TriggerInRangeOfPlayer.h"

class TriggerMineExplosion : public TriggerInRangeOfPlayer {
public:
    float m_fRaycastOffset = 0.12f;  // the ray starts this far out, clear of the mine itself

    void OnPlayerHasDied() override;
    void OnFrame() override;

    static void Describe(eng::Fields<TriggerMineExplosion>& f);

private:
    bool PlayerInSight(eng::Vec2 vMine, eng::Vec2 d) const;
};
