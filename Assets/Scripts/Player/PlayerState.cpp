#include "Player/PlayerState.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Game/Guns/GunBase.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameAudioManager.h"
#include "Global/GameContext.h"
#include "Player/PlayerInventory.h"

ENG_REGISTER_COMPONENT(PlayerState)

namespace {
constexpr uint64_t kMaxScore = static_cast<uint64_t>(Types::s_iPLAYER_MaxScore);
constexpr uint32_t kMaxLives = static_cast<uint32_t>(Types::s_iPLAYER_MaxLives);
constexpr int64_t kMaxMultiplier = Types::s_iPLAYER_MaxMultiplier;
}  // namespace

// ---- pure rules ------------------------------------------------------------------------------

uint64_t PlayerState::ScoreAfter(uint64_t iScore, uint32_t iPoints, uint32_t iMultiplier) {
    const uint32_t iProduct = iPoints * iMultiplier;  // 32-bit, as the score has always been paid
    const uint64_t iSum = iScore + iProduct;
    if (iSum < iScore) return iScore;
    return std::min(iSum, kMaxScore);
}

uint32_t PlayerState::ExtraLivesFor(uint32_t& iToNextLife, uint32_t iGained) {
    iToNextLife += iGained;
    uint32_t iLives = 0;
    // Strictly above: exactly 125000 waits for the next points.
    while (iToNextLife > Types::s_iPLAYER_ExtraLifeScore) {
        iToNextLife = std::min(iToNextLife - Types::s_iPLAYER_ExtraLifeScore, s_iMaxScoreToNextLife);
        ++iLives;
    }
    return iLives;
}

// ---- helpers ---------------------------------------------------------------------------------

bool PlayerState::IsQuellan() const { return GameContext::Get().IsQuellan(); }

void PlayerState::PlaySound(EGameSFX iSFX) const {
    GameAudioManager* audio = GameContext::Get().Audio();
    if (!audio) audio = GameAudioManager::Current();
    if (audio) audio->PlayAudio(iSFX);
}

void PlayerState::RecomputeSpeed() {
    const PlayerInventory* inv = m_gcInventory.Get();
    m_fCachedMovementSpeed = SpeedForLevel(inv ? inv->GetSpeedMultiplier() : 0);
}

void PlayerState::EquipWeaponFromMask() {
    const PlayerInventory* inv = m_gcInventory.Get();
    SetEquippedWeapon(inv ? inv->GetEquippedWeapon() : nullptr);
}

void PlayerState::SetEquippedWeapon(GunBase* gun) {
    if (gun == m_gcEquippedWeapon.Get()) return;
    m_gcEquippedWeapon = gun;
    Messenger::Invoke(Types::s_sHUD_WeaponUpdated);
}

void PlayerState::ApplySpriteTint(eng::Color c) {
    if (auto* sr = GetComponent<eng::SpriteRenderer>()) sr->SetColor(c);
}

GunBase* PlayerState::GetEquippedWeapon() const { return m_gcEquippedWeapon.Get(); }

// ---- life cycle ------------------------------------------------------------------------------

void PlayerState::OnCreate() {
    m_gcInventory = GetComponent<PlayerInventory>();
    m_fCachedMovementSpeed = m_fPlayerMovementSpeed;
}

void PlayerState::OnDestroy() {
    if (m_iInvTimerHandle != 0)
        TimerManager::ClearTimerHandler(m_iInvTimerHandle, this, &PlayerState::EndInvulnerablePeriod);
    m_iInvTimerHandle = 0;
}

void PlayerState::SetDefaults() {
    m_bIsAlive = true;
    m_bIsFirstDeath = true;
    m_bCanAdd = m_bCanFire = m_bCanMove = false;
    m_bIsGod = m_bCheatModeGod = m_bHeldForCompletion = false;
    m_bCheckedForAMillion = m_bCheckedFor99 = false;
    m_iScore = 0;
    m_iScoreToNextLife = 0;
    m_iScoreMultiplier = 1;
    m_iLives = s_iStartingLives;
    m_fCachedMovementSpeed = m_fPlayerMovementSpeed;
    m_gcInventory = GetComponent<PlayerInventory>();
    GAssert::Assert(static_cast<bool>(m_gcInventory), "PlayerState: Unable to get player Inventory!");
    EquipWeaponFromMask();
    GAssert::Assert(m_goExplosionEffect.IsValid(), "PlayerState: explosion effect template not set!");
}

void PlayerState::LockPlayer() { m_bCanAdd = m_bCanFire = m_bCanMove = false; }
void PlayerState::UnlockPlayer() {
    if (!m_bHeldForCompletion) m_bCanAdd = m_bCanFire = m_bCanMove = true;
}

void PlayerState::HoldForCompletion() {
    m_bHeldForCompletion = true;
    m_bPlayerMarkedForDeath = false;
    LockPlayer();
}

void PlayerState::SetPlayerCanFire(bool b) {
    m_bCanFire = b;
    if (GunBase* gun = m_gcEquippedWeapon.Get()) gun->SetCanFire(b, -1.0f, true);
}

void PlayerState::SpawnExitKey() {
    if (PlayerInventory* inv = m_gcInventory.Get()) inv->SpawnExitKey();
}

void PlayerState::DespawnExitKey() {
    if (PlayerInventory* inv = m_gcInventory.Get()) inv->DespawnExitKey();
}

// ---- score, lives, multiplier ----------------------------------------------------------------

bool PlayerState::AddScore(uint32_t iScore) {
    if (!m_bCanAdd) return false;
    const uint32_t iProduct = iScore * m_iScoreMultiplier;
    m_iScore = ScoreAfter(m_iScore, iScore, m_iScoreMultiplier);
    Messenger::Invoke(Types::s_sHUD_ScoreUpdated);
    if (!IsQuellan()) {
        const uint32_t iLives = ExtraLivesFor(m_iScoreToNextLife, iProduct);
        if (m_goLifeEffect.IsValid())
            for (uint32_t i = 0; i < iLives; ++i) AddLives(1);
    }
    if (!m_bCheckedForAMillion && m_iScore >= s_iMillionPoints) {
        m_bCheckedForAMillion = true;
        GameContext::Get().AchievementUnlocked(IsQuellan() ? EAchievementIdentifier::_MillionInQuellan
                                                           : EAchievementIdentifier::_MillionInBrakkus);
    }
    return true;
}

bool PlayerState::AddLives(uint32_t iAmount) {
    if (!m_bCanAdd) return false;
    if (m_goLifeEffect.IsValid())
        if (eng::GameObject* effect = eng::Instantiate(m_goLifeEffect, transform().Position())) {
            auto* mine = GetComponent<eng::SpriteRenderer>();
            auto* theirs = effect->GetComponent<eng::SpriteRenderer>();
            if (mine && theirs) theirs->SetSprite(mine->GetSprite());
        }
    m_iLives = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{m_iLives} + iAmount, kMaxLives));
    Messenger::Invoke(Types::s_sHUD_LivesUpdated);
    PlaySound(EGameSFX::_SFX_PLAYER_EXTRA_LIFE);
    if (!IsQuellan() && m_iLives >= s_iBrakkusLivesAchievement)
        GameContext::Get().AchievementUnlocked(EAchievementIdentifier::_10LivesBrakkus);
    return true;
}

bool PlayerState::AddMultiplier(uint32_t iAmount) {
    if (!m_bCanAdd) return false;
    m_iScoreMultiplier =
        static_cast<uint32_t>(std::min<int64_t>(int64_t{m_iScoreMultiplier} + iAmount, kMaxMultiplier));
    Messenger::Invoke(Types::s_sHUD_MultiplierUpdated);
    if (IsQuellan()) {
        if (!m_bCheckedFor99 && m_iScoreMultiplier >= static_cast<uint32_t>(kMaxMultiplier)) {
            GameContext::Get().AchievementUnlocked(EAchievementIdentifier::_99MultQuellan);
            m_bCheckedFor99 = true;
        }
    } else if (m_iScoreMultiplier >= s_iBrakkusMultiplierAchievement) {
        GameContext::Get().AchievementUnlocked(EAchievementIdentifier::_50MultBrakkus);
        m_bCheckedFor99 = true;
    }
    return true;
}

bool PlayerState::DecMultiplier(uint32_t iAmount) {
    if (!m_bCanAdd) return false;
    m_iScoreMultiplier =
        static_cast<uint32_t>(std::clamp<int64_t>(int64_t{m_iScoreMultiplier} - iAmount, 1, kMaxMultiplier));
    Messenger::Invoke(Types::s_sHUD_MultiplierUpdated);
    return true;
}

// ---- power-ups and the gun -------------------------------------------------------------------

bool PlayerState::AddPowerUp(EPowerUp iPowerUp) {
    PlayerInventory* inv = m_gcInventory.Get();
    GAssert::Assert(inv != nullptr, "Player Inventory not set!");
    if (!inv) return true;
    inv->SetInventoryItem(PowerUpBit(iPowerUp));
    GunBase* chosen = inv->GetEquippedWeapon();
    if (chosen != m_gcEquippedWeapon.Get()) {
        // The new gun starts when the controller next passes the fire state.
        if (GunBase* old = m_gcEquippedWeapon.Get()) old->SetCanFire(false, -1.0f, true);
        SetEquippedWeapon(chosen);
    }
    RecomputeSpeed();
    if (iPowerUp == EPowerUp::_OPTION) inv->SetOptionActive(true);
    if (!IsQuellan()) {
        if (!m_bIsGod) StartInvulnerablePeriod();
    } else if (inv->IsFullPower()) {
        GameContext::Get().AchievementUnlocked(EAchievementIdentifier::_FullPowerQuellan);
    }
    return true;
}

void PlayerState::UpdateEquippedWeapon(eng::Vec2 vTraj, bool bControllerFireState) {
    GunBase* gun = m_gcEquippedWeapon.Get();
    GAssert::Assert(gun != nullptr, "PlayerState: equipped weapon is null. Last powerup broke something!");
    if (!gun) return;
    gun->UpdateFireDirection(vTraj);
    gun->SetCanFire(bControllerFireState && m_bCanFire, -1.0f, true);
}

// ---- invulnerability -------------------------------------------------------------------------

void PlayerState::StartInvulnerablePeriod() {
    m_bPlayerMarkedForDeath = false;
    m_bIsGod = true;
    if (m_iInvTimerHandle != 0)
        TimerManager::ClearTimerHandler(m_iInvTimerHandle, this, &PlayerState::EndInvulnerablePeriod);
    ApplySpriteTint(m_gcInvulnerableMat);
    m_iInvTimerHandle = TimerManager::AddTimer(s_fInvulnerableSeconds, this, &PlayerState::EndInvulnerablePeriod);
}

void PlayerState::EndInvulnerablePeriod() {
    ApplySpriteTint(m_gcSpriteDefaultMat);
    m_iInvTimerHandle = 0;
    m_bIsGod = false;
}

// ---- death and respawn -----------------------------------------------------------------------

uint32_t PlayerState::OnPlayerHasDied() {
    m_bPlayerMarkedForDeath = false;
    m_bCanAdd = m_bCanFire = m_bCanMove = false;
    if (m_goExplosionEffect.IsValid()) eng::Instantiate(m_goExplosionEffect, transform().Position());
    ++m_iNumberOfDeaths;
    if (m_iNumberOfDeaths > s_iSweetBangBangDeaths)
        GameContext::Get().AchievementUnlocked(EAchievementIdentifier::_SweetBangBang);
    else {
        char sLine[48];  // on the stack: a death's log line allocates nothing
        std::snprintf(sLine, sizeof sLine, "Sweet Bang Bang count: %d", static_cast<int>(m_iNumberOfDeaths));
        eng::Log::Info(sLine);
    }
    PlayerInventory* inv = m_gcInventory.Get();
    GAssert::Assert(inv != nullptr, "Player Inventory not set!");
    if (inv && m_bCanDrop) {
        inv->DropInventory();
        inv->SetOptionActive(false);
    }
    EquipWeaponFromMask();
    m_bIsAlive = false;
    RecomputeSpeed();
    m_iScoreMultiplier = 1;
    if (m_iLives > 0) --m_iLives;
    Messenger::Invoke(Types::s_sHUD_LivesUpdated);
    Messenger::Invoke(Types::s_sHUD_MultiplierUpdated);
    if (IsQuellan() && m_bIsFirstDeath) {
        GameContext::Get().AchievementUnlocked(EAchievementIdentifier::_FirstDeath);
        m_bIsFirstDeath = false;
    }
    return m_iLives;
}

void PlayerState::OnPlayerRespawn() {
    m_bPlayerMarkedForDeath = false;
    m_bIsAlive = true;
    UnlockPlayer();
    if (IsQuellan()) StartInvulnerablePeriod();
}

void PlayerState::BrakkusResetPlayer() {
    PlayerInventory* inv = m_gcInventory.Get();
    GAssert::Assert(inv != nullptr, "Player Inventory not set!");
    if (inv) inv->SetDefaults();
    AddPowerUp(EPowerUp::_SHOT_DOUBLE);
    AddPowerUp(EPowerUp::_SPEED1);
    if (m_iInvTimerHandle != 0)
        TimerManager::ClearTimerHandler(m_iInvTimerHandle, this, &PlayerState::EndInvulnerablePeriod);
    EndInvulnerablePeriod();
    m_iScoreMultiplier = 1;
}

void PlayerState::Describe(eng::Fields<PlayerState>& f) {
    f.Field("m_fPlayerMovementSpeed", &PlayerState::m_fPlayerMovementSpeed, eng::Range(-1000, 1000));
    f.Field("m_fPlayerMovementSpeedPowerUp", &PlayerState::m_fPlayerMovementSpeedPowerUp, eng::Range(-1000, 1000));
    f.Field("m_goExplosionEffect", &PlayerState::m_goExplosionEffect);
    f.Field("m_goLifeEffect", &PlayerState::m_goLifeEffect);
    f.Field("m_gcInvulnerableMat", &PlayerState::m_gcInvulnerableMat);
    f.Field("m_gcSpriteDefaultMat", &PlayerState::m_gcSpriteDefaultMat);
    f.Field("m_bCanDrop", &PlayerState::m_bCanDrop);
    f.Field("m_iLives", &PlayerState::m_iLives, eng::Range(0, Types::s_iPLAYER_MaxLives));
}
