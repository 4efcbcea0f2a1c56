#pragma once
// The base of every gun of the player and the enemies. Each gun owns one fixed ring of bullets
// made from its own bullet template; firing takes the next bullet in strict ring order, with no
// search for a free one and no creation while firing. A firing run is a chain of game-clock
// timers: each shot arms the next, until the run is switched off.
#include <cstdint>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Data/Template.h"
#include "Global/Core/Types.h"

class BulletMovement;

class GunBase : public eng::Component, public IRoom_EnemyObject {
public:
    // ---- set by the template -----------------------------------------------------------------
    eng::Prefab m_BulletPrefab;             // every copy carries a BulletMovement
    float m_fFiringPauseSeconds = 0.0625f;  // between two shots of a run
    float m_fBulletSpawnOffset = 0.1f;      // ahead of the muzzle along the fire direction
    uint32_t m_iBulletPoolSize = 16;
    float m_fBulletSpeed = 10.0f;      // units per second
    eng::Vec3 m_vGunPositionOffset{};  // muzzle offset from the gun object

    // ---- state -------------------------------------------------------------------------------
    bool m_bCanFire = false;      // a firing run is enabled
    bool m_bSetup = false;        // the pool exists
    uint64_t m_iTimerHandle = 0;  // pending timer that calls Fire again
    eng::Vec2 m_vFireDirection{1.0f, 0.0f};
    std::vector<eng::Ref<eng::GameObject>> m_aBulletPool;
    uint32_t m_iPoolIndex = 0;

    /// Builds the pool: m_iBulletPoolSize copies of the bullet parked at (10000, 10000).
    void OnInit();
    /// Destroys every pool bullet, in flight or not, and ends any run.
    void OnDeInit();
    /// Starts a run (fire now, after fDelayStart, or only when something calls Fire) or stops
    /// it. Starting a run already in progress changes nothing.
    void SetCanFire(bool bCanFire, float fDelayStart, bool bBeginFiring);
    /// Direction of the next shot, normalised (a zero vector stays zero).
    virtual void UpdateFireDirection(eng::Vec2 vDir);
    /// One shot from the pool, then the next shot is armed.
    virtual void Fire();

    // Room-object operations: the player's death ends the pool.
    void OnRoomEnter() override {}
    void OnRoomExit() override {}
    void OnPlayerHasDied() override { OnDeInit(); }
    void OnPlayerRespawn() override {}
    void OnReset() override {}

    /// Bullets of the pool currently in flight (tests, benchmarks).
    int BulletsInFlight() const;
    /// The bullet the next shot will use (tests).
    BulletMovement* BulletAt(uint32_t iSlot) const;

    static void Describe(eng::Fields<GunBase>& f);

    /// Back from its template's pool: no shot pending, the ring empty but its room kept (its
    /// bullets went when the gun was switched off), then as made.
    void OnReuse() override;

protected:
    void OnCreate() override;
    void OnDisable() override;

    /// Gun position plus the muzzle offset (the part every gun shares).
    eng::Vec3 GunPosition() const;
    /// Takes the bullet of the current slot (logging an overrun if it is still in flight),
    /// switches it on at vAt, launches it along vDir and moves the ring on.
    void LaunchNextBullet(eng::Vec3 vAt, eng::Vec2 vDir);
    /// Starts the timer of the next shot.
    void ArmNextShot();

private:
    eng::GameObject* MakePooledBullet();
};
