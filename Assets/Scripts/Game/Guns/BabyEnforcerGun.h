#pragma once
// The baby enforcer's sparks. Calm, it leads the player by a random fraction of the ship's
// motion and sometimes lets the spark drift along it; sparks aimed at a distant player fly
// faster. Angry, it leads exactly and fires fast, accelerating sparks. Shots come 0 to 2
// firing pauses apart for as long as the enemy lives.
//
// Sparks are made on demand and kept in the gun's ring: a spark that has landed is fired
// again instead of making a new one, so a long fight makes no new objects, and the ring goes
// with the gun.
#include "Engine/Core/Entity.h"
#include "Game/Guns/GunBase.h"

class GameInstance;
class TrackHitPoints;

class BabyEnforcerGun : public GunBase {
public:
    // ---- set by the template -----------------------------------------------------------------
    float m_fMinBulletSpeed = 0.25f;

    // ---- state -------------------------------------------------------------------------------
    eng::Ref<eng::GameObject> m_goPlayer;  // taken at creation
    eng::Ref<TrackHitPoints> m_gcHealth;   // taken at creation
    float m_fThisBulletSpeed = 0.0f;
    bool m_bIsAngry = false;  // set by the behaviour (or SetIsAngry)

    void SetIsAngry() { m_bIsAngry = true; }
    void Fire() override;

    /// Calm spark speed for a player this far away: |d / 0.65| x min, kept in min..max.
    static float SparkSpeedFor(float fDistance, float fMinSpeed, float fMaxSpeed);

    void OnCreate() override;
    /// Back from its template's pool: calm, no shot pending, the ring empty (its sparks went
    /// when the enemy was switched off).
    void OnReuse() override;
    void OnStart() override;
    void OnDestroy() override;

    static void Describe(eng::Fields<BabyEnforcerGun>& f);

protected:
    /// Takes the player and the hit points and checks the spark template.
    void TakeParts();
    /// Fires again 0 to 2 pauses from now, while the enemy still has hit points.
    void ArmNextSpark();
    void ClearPendingShot();
    /// A landed spark of the ring, or a new one while the ring has room, else the oldest.
    eng::GameObject* NextSpark();
};
