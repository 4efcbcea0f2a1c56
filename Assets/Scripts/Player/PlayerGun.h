#pragma once
// The player's gun: one bullet per shot. The fire direction snaps to eight directions, and
// every bullet fired wears the score multiplier down: once more than six bullets have gone
// since its last drop, it falls by one. The double, triple and spread guns derive from this
// one and change only how many bullets a shot makes and where they go.
//
// Driven by PlayerState every fixed step through UpdateFireDirection and SetCanFire; the pool
// is built when the gun is created, so a player gun is always ready.
#include <cstdint>

#include "Engine/Core/Entity.h"
#include "Game/Guns/GunBase.h"

class PlayerState;

class PlayerGun : public GunBase {
public:
    int32_t m_iBulletCount = 0;             // bullets fired since the multiplier last dropped
    eng::Ref<PlayerState> m_gcPlayerState;  // taken when first active

    /// Normalises, then rounds each component half to even: one of eight directions with
    /// components -1, 0 or 1 (diagonals are not normalised).
    void UpdateFireDirection(eng::Vec2 vDir) override;
    void Fire() override;

    /// The eight-direction snap on its own (tests, touch aim preview).
    static eng::Vec2 SnapToEightDirections(eng::Vec2 vDir);
    /// Unit vector across the fire direction: (1, 0) for straight up or down, (0, 1) for
    /// straight left or right, the +x side for diagonals.
    static eng::Vec2 SidewaysAxis(eng::Vec2 vFireDirection);

    static void Describe(eng::Fields<PlayerGun>& f);

protected:
    void OnCreate() override;
    void OnStart() override;

    virtual int32_t BulletsPerShot() const { return 1; }
    /// The bullets of one shot. PlayerGun: one along the fire direction from the muzzle
    /// (gun position, muzzle offset and spawn offset).
    virtual void FireBullets();
    /// Where the multi-bullet guns start their shot: gun position plus spawn offset.
    eng::Vec3 ShotOrigin() const;

private:
    void WearMultiplier(int32_t iBullets);
};
