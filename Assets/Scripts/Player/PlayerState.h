#pragma once
// The player's rules in both games: lives, score, multiplier, power-ups and the equipped gun,
// speed, the permissions to move, fire and score, invulnerability, death and respawn. Every
// other part of the game changes the player only through these operations; the HUD redraws
// from the fields after "_SCORE_UPDATED", "_LIVES_UPDATED" and "_MULTIPLIER_UPDATED".
//
// A hit never kills at once: it marks the player, and the game mode carries the death out
// after all per-frame work (OnPlayerHasDied), so any number of hits in a frame is one death.
//
// "Materials" are tints of the ship's sprite: the engine draws sprites with a colour, so the
// invulnerable look is a colour put on the renderer and taken off again.
#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Data/Template.h"
#include "Global/GameContext.h"
#include "Player/EPowerUp.h"

class GunBase;
enum class EGameSFX : int32_t;
class PlayerInventory;

class PlayerState : public eng::Component, public IGamePlayer {
public:
    static constexpr uint32_t s_iStartingLives = 3;
    static constexpr float s_fInvulnerableSeconds = 0.5f;
    static constexpr uint64_t s_iMillionPoints = 1000000;
    static constexpr uint32_t s_iMaxScoreToNextLife = 9999999;
    static constexpr uint32_t s_iBrakkusLivesAchievement = 10;
    static constexpr uint32_t s_iBrakkusMultiplierAchievement = 50;
    /// Deaths that only log; the next one reports its achievement.
    static constexpr int32_t s_iSweetBangBangDeaths = 200;

    // ---- set by the template -----------------------------------------------------------------
    float m_fPlayerMovementSpeed = 0.75f;
    float m_fPlayerMovementSpeedPowerUp = 0.15f;
    eng::Prefab m_goExplosionEffect;
    eng::Prefab m_goLifeEffect;  // also switches the score-based extra lives on
    eng::Color m_gcInvulnerableMat{1.0f, 1.0f, 1.0f, 0.45f};
    eng::Color m_gcSpriteDefaultMat = eng::Color::White();

    // ---- state -------------------------------------------------------------------------------
    uint64_t m_iScore = 0;
    uint32_t m_iScoreToNextLife = 0;
    uint32_t m_iScoreMultiplier = 1;
    uint32_t m_iLives = s_iStartingLives;
    eng::Ref<GunBase> m_gcEquippedWeapon;
    float m_fCachedMovementSpeed = 0.75f;
    uint64_t m_iInvTimerHandle = 0;
    bool m_bCanFire = false;
    bool m_bCanMove = false;
    bool m_bCanAdd = false;
    bool m_bCanDrop = true;
    bool m_bIsGod = false;
    bool m_bCheatModeGod = false;
    bool m_bIsAlive = true;
    bool m_bIsFirstDeath = true;
    bool m_bCheckedForAMillion = false;
    bool m_bCheckedFor99 = false;
    bool m_bPlayerMarkedForDeath = false;
    bool m_bHeldForCompletion = false;  // the heart is dead: locked and unhurt until the game ends
    int32_t m_iNumberOfDeaths = 0;
    eng::Ref<PlayerInventory> m_gcInventory;

    // ---- queries -----------------------------------------------------------------------------
    float GetPlayerMovementSpeed() const override { return m_fCachedMovementSpeed; }
    bool GetPlayerCanMove() const override { return m_bCanMove; }
    bool GetPlayerCanFire() const { return m_bCanFire; }
    bool PlayerIsAlive() const override { return m_bIsAlive; }
    bool PlayerIsGod() const { return m_bIsGod || m_bCheatModeGod || m_bHeldForCompletion; }
    bool IsHeldForCompletion() const { return m_bHeldForCompletion; }
    bool GetPlayerMarkedForDeath() const { return m_bPlayerMarkedForDeath; }
    GunBase* GetEquippedWeapon() const;

    // ---- setters -----------------------------------------------------------------------------
    void SetPlayerCanMove(bool b) { m_bCanMove = b; }
    void SetPlayerIsAlive(bool b) { m_bIsAlive = b; }
    void SetPlayerCanDrop(bool b) { m_bCanDrop = b; }
    /// Also starts or stops the equipped gun.
    void SetPlayerCanFire(bool b);
    /// Developer god mode, and game B's hold on the player between waves.
    void SetPlayerIsGod(bool b) { m_bCheatModeGod = b; }
    void SetPlayerInventoryAll(bool) {}
    void SetPlayerInventorySome(bool) {}
    void SpawnExitKey();
    void DespawnExitKey();

    // ---- operations --------------------------------------------------------------------------
    /// Every game start, after the inventory's own defaults: alive, locked, 3 lives, score 0,
    /// multiplier 1, the gun the mask selects.
    void SetDefaults();
    void LockPlayer();
    /// Does nothing once held for the completion.
    void UnlockPlayer();
    /// The heart is dead: locked for the rest of the game (no unlock or respawn frees the ship)
    /// and nothing can mark it for death.
    void HoldForCompletion();
    /// Adds iScore times the multiplier; false while scoring is locked.
    bool AddScore(uint32_t iScore) override;
    bool AddLives(uint32_t iAmount);
    bool AddMultiplier(uint32_t iAmount);
    /// Never below 1; the player's guns call it as they fire.
    bool DecMultiplier(uint32_t iAmount) override;
    /// Back to 1 without an event.
    void ResetMultiplier() { m_iScoreMultiplier = 1; }
    /// Accepted even while locked.
    bool AddPowerUp(EPowerUp iPowerUp);
    /// Every fixed step from the controller: aim the equipped gun and start or stop it.
    void UpdateEquippedWeapon(eng::Vec2 vTraj, bool bControllerFireState);
    void MarkPlayerForDeath() { m_bPlayerMarkedForDeath = !m_bHeldForCompletion; }
    /// Carries out a marked death; returns the lives left.
    uint32_t OnPlayerHasDied();
    void OnPlayerRespawn();
    void StartInvulnerablePeriod();
    void EndInvulnerablePeriod();
    /// Between waves of game B: empty inventory, then the double shot and speed 1.
    void BrakkusResetPlayer();

    // ---- the scoring rules on their own ------------------------------------------------------
    /// The score after adding iPoints x iMultiplier (32-bit product) to iScore: capped at
    /// 9999999999, unchanged if the addition would wrap.
    static uint64_t ScoreAfter(uint64_t iScore, uint32_t iPoints, uint32_t iMultiplier);
    /// Game B's extra lives: adds iGained to iToNextLife and returns how many lives it pays,
    /// leaving the remainder in iToNextLife.
    static uint32_t ExtraLivesFor(uint32_t& iToNextLife, uint32_t iGained);
    /// The speed at a speed level 0..2.
    float SpeedForLevel(uint32_t iLevel) const {
        return m_fPlayerMovementSpeed + m_fPlayerMovementSpeedPowerUp * static_cast<float>(iLevel);
    }

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(eng::Fields<PlayerState>& f);

private:
    bool IsQuellan() const;
    void RecomputeSpeed();
    void EquipWeaponFromMask();
    /// Tells the HUD when the gun changes.
    void SetEquippedWeapon(GunBase* gun);
    void ApplySpriteTint(eng::Color c);
    void PlaySound(EGameSFX iSFX) const;
};
