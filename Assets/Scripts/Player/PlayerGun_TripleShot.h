#pragma once
// Three parallel bullets a shot: one each side of the centre line and one on it.
#include "Player/PlayerGun.h"

class PlayerGun_TripleShot : public PlayerGun {
public:
    float m_fBulletSpread = 0.04f;  // sideways distance of the outer bullets from the centre line

    static void Describe(eng::Fields<PlayerGun_TripleShot>& f);

protected:
    int32_t BulletsPerShot() const override { return 3; }
    void FireBullets() override;
};
