#pragma once
// Three bullets a shot from one point, fanned s_fPLAYER_TripleShotSpreadDegrees apart.
#include "Player/PlayerGun.h"

class PlayerGun_TripleShot_Spread : public PlayerGun {
public:
    static void Describe(eng::Fields<PlayerGun_TripleShot_Spread>& f);

protected:
    int32_t BulletsPerShot() const override { return 3; }
    void FireBullets() override;
};
