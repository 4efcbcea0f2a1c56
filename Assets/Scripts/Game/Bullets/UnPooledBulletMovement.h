#pragma once
// A bullet made on demand (mine spikes): it is destroyed, not parked, when it dies.
#include "Game/Bullets/BulletMovement.h"

class UnPooledBulletMovement : public BulletMovement {
public:
    void DeInitBullet() override;

    static void Describe(eng::Fields<UnPooledBulletMovement>& f);
};
