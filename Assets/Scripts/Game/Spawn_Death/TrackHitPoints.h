#pragma once
// What makes an object killable: enemies, destructible obstacles, mines and missiles. It takes
// damage from the player's bullets, the player's option and instant kills; at zero hit points
// it bursts into its pixels, plays its death sound and explosion, pays out score (times the
// multiplier), achievement, camera shake and drops, and destroys its object.
#include <cstdint>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Data/Template.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteField.h"
#include "Global/Core/Types.h"
#include "Global/GameAudioManager.h"

class SpawnPrefab;

class TrackHitPoints : public eng::Component {
public:
    // ---- set by the template -----------------------------------------------------------------
    uint32_t m_iDefaultHitPoints = 1;
    bool m_bIgnoreEnvironmentalKills = false;  // immune to DoKilledByEnvironment
    bool m_bIgnorePlayerOptionKills = false;   // immune to the player's option
    bool m_bSpawnExplosionEffect = true;
    eng::Prefab m_goExplosionPrefab;
    bool m_bPixelShatter = true;
    eng::Prefab m_goPixelShatterPrefab;
    EPixelShatterLife m_iPixelShatterTTL = EPixelShatterLife::_SHORT;
    bool m_bPlaySFXOnDeath = true;
    EGameSFX m_iSFX_Explosion = EGameSFX::_SFX_EXPLOSION_NPC_SMALL;
    bool m_bPlaySFXOnHit = true;
    EGameSFX m_iSFX_Impact = EGameSFX::_SFX_IMPACT_BULLET_MID;

    // ---- state -------------------------------------------------------------------------------
    const eng::Sprite* m_gcSprite = nullptr;  // taken on first activation when shattering
    int32_t m_iHitPointsRemaining = 1;        // kept in 0..99 by every hit

    /// Applies damage (kept in 0..99); at 0 the object dies with full payout.
    virtual void DoOnImpactFromPlayer(uint32_t iDamage, bool bIsPlayerOption, bool bPlayerPhysicalCollision);
    /// Dies with effects only: no score, achievement, shake or drops.
    virtual void DoKilledByEnvironment();
    /// Shatter, death sound and explosion, without dying.
    virtual void PlayDeathEffects();
    /// Dies at once with full payout, except that the first drop component drops nothing.
    virtual void KillInstant(bool bPlayerPhysicalCollision);
    /// Hit points left, but 1 when they are 0: a bullet always spends at least one point here.
    virtual int32_t GetHitPointsRemaining();

    /// Room for the drops' list made with the copy (a pooled copy is made at level load).
    void OnCreate() override { m_aDrops.reserve(4); }
    void OnStart() override;
    /// Back from its template's pool: the state a new copy starts with.
    void OnReuse() override {
        m_gcSprite = nullptr;
        m_iHitPointsRemaining = 1;
        m_bDeathDecided = false;
    }
    /// In game B an enemy that rams the player dies (without drops).
    void OnContactEnter(const eng::Contact& contact) override;

    static void Describe(eng::Fields<TrackHitPoints>& f);

protected:
    /// Step 2 of a hit: the signed result kept in 0..99. True when hit points remain.
    bool ApplyDamage(uint32_t iDamage);
    void PlayHitSound();
    /// Every SpawnPrefab (and subclass) of the object, in component order.
    void SpawnDrops();
    void ShatterSprite();
    void PlayDeathSound();
    void SpawnExplosion();
    /// Destroys the object once; later hits in the same step (destruction waits for the end of
    /// the frame) find it dead and pay out nothing more.
    void Die();
    bool m_bDeathDecided = false;
    eng::Vec3 Position() const;

private:
    std::vector<SpawnPrefab*> m_aDrops;  // SpawnDrops' list, kept for the copy's next life
};
