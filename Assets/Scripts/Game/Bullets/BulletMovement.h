#pragma once
// A bullet of a gun's pool. It moves itself once per fixed step along its trajectory, leaves
// play when it crosses the room rectangle, and on touching a solid object decides by that
// object's tag whether it dies, loses damage or flies on, hurting what it pierces through its
// hit points (TrackHitPoints).
//
// Pooled bullets are light query colliders (QueryCollider): they sweep their path every step,
// never push anything and are never pushed, so a bullet with damage left simply flies on. A
// bullet may instead carry a Rigidbody (sparks slide along walls); it is then moved with
// MovePosition. A bullet is in flight exactly while its object is active and m_bIsAlive.
#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Data/Template.h"
#include "Engine/Physics/QueryCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Global/Core/Types.h"
#include "Global/GameAudioManager.h"

class BulletMovement : public eng::Component, public IRoom_EnemyObject {
public:
    // ---- set by the template -----------------------------------------------------------------
    EGameSFX m_iSpawnEffect = EGameSFX::_SFX_PLAYER_BULLET_WEAK;    // played at launch on request
    EGameSFX m_iDespawnEffect = EGameSFX::_SFX_IMPACT_BULLET_WEAK;  // played where it dies on contact
    eng::Prefab m_goSpawnParticleEffect;                            // made at the bullet at launch, if set
    eng::Prefab m_goImpactParticleEffect;                           // made at the impact point, if set
    uint32_t m_iBulletDamage = 1;                                   // damage a fresh bullet carries

    // ---- flight state ------------------------------------------------------------------------
    eng::Ref<eng::Rigidbody> m_gcRgdBdy;        // cached at creation; sparks have one
    eng::Ref<eng::QueryCollider> m_gcCollider;  // cached at creation; pooled bullets have one
    int32_t m_iDamageRemaining = 1;
    bool m_bIsAlive = false;
    float m_fMovementSpeed = 0.0f;
    eng::Vec2 m_vTrajectory{};

    /// Launches the bullet from where it stands along vTraj (any length, normalised in 3D).
    virtual void InitBullet(eng::Vec3 vTraj, float fMovementSpeed, bool bPlayAudio);
    /// Ends the flight and returns the bullet to its pool (parked and inactive).
    virtual void DeInitBullet();

    /// Moves the bullet (and its collider) to a launch point without sweeping there.
    void PlaceAt(eng::Vec3 vPosition);
    /// Width used to widen the room rectangle before the bullet counts as out of it.
    float BoundsFudge() const;
    bool IsInFlight() const;

    // Room-object operations: the player's death returns the bullet.
    void OnRoomEnter() override {}
    void OnRoomExit() override {}
    void OnPlayerHasDied() override { DeInitBullet(); }
    void OnPlayerRespawn() override {}
    void OnReset() override {}

    void OnCreate() override;
    void OnReuse() override;
    void OnFixedStep() override;
    void OnContactEnter(const eng::Contact& contact) override;

    static void Describe(eng::Fields<BulletMovement>& f);

protected:
    /// Out of the room rectangle: returned silently (no impact effect, no sound).
    void CheckRoomBounds(float fFudge);
    /// Step 2 of a return: zero the flight, park the body, switch the collider off.
    void StopFlight();
    /// The camera shake a dying bullet may carry.
    void AddOwnCameraShake();
    /// Impact effect at the contact point, the despawn sound, then DeInitBullet.
    void DieOnImpact(const eng::Contact& contact);
    /// Moves by one fixed step of flight.
    void MoveOneStep(float fFixedDelta);
    eng::Vec2 Position2D() const;
};
