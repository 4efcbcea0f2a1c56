#include "Game/RoomControllers/rc_TestRoom_Zentrak.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/World.h"
#include "Game/NPC/EnemyObjectBase.h"
#include "Game/RoomControllers/SpawnSetCodecs.h"
#include "Game/Spawn_Death/TrackHitPoints.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameAudioManager.h"
#include "Global/GameContext.h"
#include "Global/GameMode.h"

ENG_REGISTER_COMPONENT(rc_TestRoom_Zentrak)

void rc_TestRoom_Zentrak::Describe(eng::Fields<rc_TestRoom_Zentrak>& f) {
    auto base = f.As<RoomControllerBase>();
    RoomControllerBase::Describe(base);
    f.Field("m_aAdditionalObjects", &rc_TestRoom_Zentrak::m_aAdditionalObjects);
    f.Field("m_iEnemiesToSpawn", &rc_TestRoom_Zentrak::m_iEnemiesToSpawn, eng::Range(0, 1000));
    f.Field("m_iNumberOfWaves", &rc_TestRoom_Zentrak::m_iNumberOfWaves, eng::Range(0, 100));
    f.Field("m_fWaveDelay", &rc_TestRoom_Zentrak::m_fWaveDelay, eng::Range(0, 100000));
    f.Field("m_vHalfRoomBounds", &rc_TestRoom_Zentrak::m_vHalfRoomBounds, eng::Range(-10000, 10000));
    f.Field("m_fDistanceFromPlayer", &rc_TestRoom_Zentrak::m_fDistanceFromPlayer, eng::Range(-1000, 1000));
    f.Field("m_SpawnSet", &rc_TestRoom_Zentrak::m_SpawnSet);
    f.Field("m_iEvent", &rc_TestRoom_Zentrak::m_iEvent);
    f.Field("m_goWarningPrefab", &rc_TestRoom_Zentrak::m_goWarningPrefab);
    f.Field("m_aRewards", &rc_TestRoom_Zentrak::m_aRewards);
    f.Field("m_goRewardEffect", &rc_TestRoom_Zentrak::m_goRewardEffect);
    f.Field("m_iEventBitField", &rc_TestRoom_Zentrak::m_iEventBitField);
}

uint64_t rc_TestRoom_Zentrak::EventFlagFor(EZentrakEvents iKind, uint64_t iSceneFlag) {
    switch (iKind) {
        case EZentrakEvents::_ZK1_IckleBaddies: return Types::s_iGE_ZentrakTest;
        case EZentrakEvents::_ZK2_Enforcers: return Types::s_iGE_Zentrak2;
        case EZentrakEvents::_ZK3_FloatingLaserBrains: return Types::s_iGE_Zentrak3;
        case EZentrakEvents::_ZK4_LoadsaBaddies: return Types::s_iGE_Zentrak4;
        case EZentrakEvents::_ZK5_CircularShotTwats: return Types::s_iGE_Zentrak5;
    }
    return iSceneFlag;
}

bool rc_TestRoom_Zentrak::AchievementFor(EZentrakEvents iKind, EAchievementIdentifier& out) {
    switch (iKind) {
        case EZentrakEvents::_ZK1_IckleBaddies: out = EAchievementIdentifier::_PartyLike2084; return true;
        case EZentrakEvents::_ZK2_Enforcers: out = EAchievementIdentifier::_SmashTV; return true;
        case EZentrakEvents::_ZK3_FloatingLaserBrains: out = EAchievementIdentifier::_TotalCarnage; return true;
        case EZentrakEvents::_ZK5_CircularShotTwats: out = EAchievementIdentifier::_Llamatron; return true;
        default: return false;
    }
}

eng::Vec2 rc_TestRoom_Zentrak::DrawPointAwayFrom(eng::Vec2 vOrigin, eng::Vec2 vHalf, eng::Vec2 vAvoid,
                                                 float fMinDistance) {
    eng::Random& rng = eng::Random::Global();
    eng::Vec2 p = vOrigin;
    // A player standing in the middle of a tiny area could make this endless: give up after a
    // while and take the last draw.
    for (int i = 0; i < s_iMaxPlacementTries; ++i) {
        p = vOrigin + eng::Vec2{rng.Range(-vHalf.x, vHalf.x), rng.Range(-vHalf.y, vHalf.y)};
        if (eng::Vec2::Distance(p, vAvoid) > fMinDistance) break;
    }
    return p;
}

bool rc_TestRoom_Zentrak::IsCompleted() const {
    return GameGlobals::TestGameEvent(EventFlagFor(m_iEvent, m_iEventBitField));
}

eng::Vec2 rc_TestRoom_Zentrak::PlayerPosition() const {
    const eng::GameObject* player = GameContext::Get().PlayerObject();
    return player ? player->transform().Position().xy() : eng::Vec2{};
}

int rc_TestRoom_Zentrak::LiveEnemyCount() const {
    int n = 0;
    for (const auto& r : m_aRoomObjects)
        if (const eng::GameObject* go = r.Get(); go && !go->IsDestroying()) ++n;
    return n;
}

void rc_TestRoom_Zentrak::RelayToAdditional(void (IRoom_EnemyObject::*fn)()) {
    for (auto& r : m_aAdditionalObjects) RelayToObject(r.Get(), fn);
}

void rc_TestRoom_Zentrak::CancelTimer(void (rc_TestRoom_Zentrak::*fn)()) {
    if (m_iTimerHandle == 0) return;
    TimerManager::ClearTimerHandler(m_iTimerHandle, this, fn);
}

void rc_TestRoom_Zentrak::OnCreate() {
    for (auto& r : m_aAdditionalObjects)
        if (eng::GameObject* go = r.Get()) go->SetActive(false);
}

void rc_TestRoom_Zentrak::OnRoomEnter() {
    m_iEventBitField = EventFlagFor(m_iEvent, m_iEventBitField);
    if (GameGlobals::TestGameEvent(m_iEventBitField)) return;  // won before: inert for good
    eng::Vec3 vHere = transform().Position();
    if (m_goWarningPrefab) eng::Instantiate(m_goWarningPrefab, vHere);
    GAssert::Assert(m_SpawnSet._goEnemyPrefab.IsValid(), "Zentrak: no enemy set in the spawn set!");
    GAssert::Assert(m_SpawnSet._goSpawnInEffect.IsValid(), "Zentrak: no spawn-in effect set in the spawn set!");
    GAssert::Assert(m_SpawnSet._goSpawnWarningEffect.IsValid(), "Zentrak: no spawn warning set in the spawn set!");
    GAssert::Assert(m_SpawnSet._goSpawnWarningEffectShort.IsValid(),
                    "Zentrak: no short spawn warning set in the spawn set!");
    for (auto& r : m_aAdditionalObjects)
        if (eng::GameObject* go = r.Get()) {
            go->SetActive(true);
            RelayToObject(go, &IRoom_EnemyObject::OnRoomEnter);
        }
    m_vRoomOrigin = GameMode::GetRoomOrigin();
    m_aRoomObjects.assign(static_cast<size_t>(std::max(0, m_iEnemiesToSpawn * m_iNumberOfWaves)), {});
    m_aSpawnPositions.clear();
    m_aSpawnPositions.reserve(static_cast<size_t>(std::max(0, m_iEnemiesToSpawn)));
    m_iWaveNumber = 0;
    m_bIsActive = true;
    m_bStarted = true;
    m_iTimerHandle = TimerManager::AddTimer(s_fEntryToDoorsDelay, this, &rc_TestRoom_Zentrak::FinaliseRoomEntry);
}

void rc_TestRoom_Zentrak::FinaliseRoomEntry() {
    m_iTimerHandle = 0;
    if (!m_bIsActive) return;
    CloseAllDoors();
    m_iTimerHandle = TimerManager::AddTimer(s_fDoorsToFirstWaveDelay, this, &rc_TestRoom_Zentrak::SpawnWave);
}

void rc_TestRoom_Zentrak::SpawnWave() {
    m_iTimerHandle = 0;
    if (!m_bIsActive) return;
    const eng::Vec2 vPlayer = PlayerPosition();
    m_aSpawnPositions.clear();
    for (int32_t i = 0; i < m_iEnemiesToSpawn; ++i) {
        const eng::Vec2 p = DrawPointAwayFrom(m_vRoomOrigin, m_vHalfRoomBounds, vPlayer, m_fDistanceFromPlayer);
        if (m_SpawnSet._goSpawnInEffect) eng::Instantiate(m_SpawnSet._goSpawnInEffect, eng::Vec3{p, 0.0f});
        if (m_SpawnSet._goSpawnWarningEffect) eng::Instantiate(m_SpawnSet._goSpawnWarningEffect, eng::Vec3{p, 0.0f});
        m_aSpawnPositions.push_back(p);
    }
    if (GameAudioManager* audio = GameContext::Get().Audio()) audio->PlayAudio(EGameSFX::_SFX_ZENTRAK_WARN);
    m_iTimerHandle =
        TimerManager::AddTimer(Types::s_fDUR_FinaliseSpawnDelay, this, &rc_TestRoom_Zentrak::FinaliseWaveSpawning);
}

void rc_TestRoom_Zentrak::FinaliseWaveSpawning() {
    m_iTimerHandle = 0;
    if (!m_bIsActive) return;
    for (size_t i = 0; i < m_aSpawnPositions.size(); ++i) {
        eng::GameObject* go = m_SpawnSet._goEnemyPrefab
                                  ? eng::Instantiate(m_SpawnSet._goEnemyPrefab, eng::Vec3{m_aSpawnPositions[i], 0.0f})
                                  : nullptr;
        const size_t iSlot = i + static_cast<size_t>(m_iEnemiesToSpawn) * static_cast<size_t>(m_iWaveNumber);
        if (iSlot < m_aRoomObjects.size()) m_aRoomObjects[iSlot] = go;
        if (!go) continue;
        // The behaviour answers twice: once as an enemy, once as a room object.
        std::vector<EnemyObjectBase*> behaviours;
        go->GetComponents(behaviours);
        for (EnemyObjectBase* b : behaviours) b->OnRoomEnter();
        RelayToObject(go, &IRoom_EnemyObject::OnRoomEnter);
    }
    ++m_iWaveNumber;
    if (WavesRemain()) m_iTimerHandle = TimerManager::AddTimer(m_fWaveDelay, this, &rc_TestRoom_Zentrak::SpawnWave);
    m_fLastEventTime = TimerManager::fGameTime();
}

bool rc_TestRoom_Zentrak::CheckWon() {
    if (GameGlobals::TestGameEvent(m_iEventBitField) || !m_bIsActive || WavesRemain()) return false;
    if (LiveEnemyCount() > 0) return false;
    for (auto& r : m_aAdditionalObjects)
        if (eng::GameObject* go = r.Get()) {
            RelayToObject(go, &IRoom_EnemyObject::OnRoomExit);
            go->SetActive(false);
        }
    const eng::Vec2 vInner{std::max(0.0f, m_vHalfRoomBounds.x - s_fRewardInset),
                           std::max(0.0f, m_vHalfRoomBounds.y - s_fRewardInset)};
    for (const eng::Prefab& reward : m_aRewards) {
        const eng::Vec2 p = DrawPointAwayFrom(m_vRoomOrigin, vInner, PlayerPosition(), m_fDistanceFromPlayer);
        if (reward) eng::Instantiate(reward, eng::Vec3{p, 0.0f});
        if (m_goRewardEffect) eng::Instantiate(m_goRewardEffect, eng::Vec3{p, 0.0f});
    }
    if (GameAudioManager* audio = GameContext::Get().Audio()) audio->PlayAudio(EGameSFX::_SFX_ZENTRAK_COMPLETE);
    EAchievementIdentifier iAchievement{};
    if (AchievementFor(m_iEvent, iAchievement)) GameMode::AchievementUnlocked(iAchievement);
    OpenAllDoors();
    GameGlobals::SetGameEvent(m_iEventBitField);
    m_bIsActive = false;
    return true;
}

void rc_TestRoom_Zentrak::OnFrame() { CheckWon(); }

void rc_TestRoom_Zentrak::OnRoomExit() {
    if (!RunsChallenge()) return;
    if (eng::World::HasCurrent())
        for (auto& r : m_aRoomObjects)
            if (eng::GameObject* go = r.Get(); go && !go->IsDestroying()) eng::World::Current().Destroy(go);
    CancelTimer(&rc_TestRoom_Zentrak::FinaliseWaveSpawning);
    m_bIsActive = false;
}

void rc_TestRoom_Zentrak::OnPlayerHasDied(uint32_t iPlayerLives) {
    // Before its challenge begins, and once it is won, the room is a plain one.
    if (!RunsChallenge()) {
        RoomControllerBase::OnPlayerHasDied(iPlayerLives);
        return;
    }
    m_bIsActive = false;
    CancelTimer(&rc_TestRoom_Zentrak::SpawnWave);
    m_aRespawnPositions.clear();
    const eng::Vec2 vRespawn = GameMode::GetRespawnPosition().xy();
    for (auto& r : m_aRoomObjects) {
        eng::GameObject* go = r.Get();
        if (!go || go->IsDestroying()) continue;
        m_aRespawnPositions.push_back(
            DrawPointAwayFrom(m_vRoomOrigin, m_vHalfRoomBounds, vRespawn, m_fDistanceFromPlayer));
        if (TrackHitPoints* hp = go->GetComponent<TrackHitPoints>()) hp->DoKilledByEnvironment();
    }
    RelayToAdditional(&IRoom_EnemyObject::OnPlayerHasDied);
    if (iPlayerLives > 0 && m_SpawnSet._goSpawnWarningEffectShort)
        for (const eng::Vec2& p : m_aRespawnPositions)
            eng::Instantiate(m_SpawnSet._goSpawnWarningEffectShort, eng::Vec3{p, 0.0f});
}

void rc_TestRoom_Zentrak::EndPlayerRespawn() {
    if (!RunsChallenge()) {
        RoomControllerBase::EndPlayerRespawn();
        return;
    }
    m_fLastEventTime += 1.0f;
    for (size_t k = 0; k < m_aRespawnPositions.size(); ++k) {
        eng::GameObject* go = m_SpawnSet._goEnemyPrefab
                                  ? eng::Instantiate(m_SpawnSet._goEnemyPrefab, eng::Vec3{m_aRespawnPositions[k], 0.0f})
                                  : nullptr;
        if (k < m_aRoomObjects.size()) m_aRoomObjects[k] = go;
    }
    if (WavesRemain()) {
        const float fWaited = TimerManager::fGameTime() - m_fLastEventTime;
        m_iTimerHandle = TimerManager::AddTimer(m_fWaveDelay - fWaited, this, &rc_TestRoom_Zentrak::SpawnWave);
    }
    m_bIsActive = true;
    for (auto& r : m_aRoomObjects)
        if (eng::GameObject* go = r.Get(); go && !go->IsDestroying())
            RelayToObject(go, &IRoom_EnemyObject::OnRoomEnter);
    RelayToAdditional(&IRoom_EnemyObject::OnPlayerRespawn);
}
