#pragma once
// Two parallel bullets a shot, one each side of the centre line.
#include "Player/PlayerGun.h"

class PlayerGun_DoubleShot : public PlayerGun {
public:
    float m_fBulletSpread = 0.04f;  // sideways distance of each bullet from the centre line

    static void Describe(eng::Fields<PlayerGun_DoubleShot>& f);

protected:
    int32_t BulletsPerShot() const override { return 2; }
    void FireBullets() override;
};
