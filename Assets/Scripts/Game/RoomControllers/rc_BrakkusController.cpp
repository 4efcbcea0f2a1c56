#include "Game/RoomControllers/rc_BrakkusController.h"

#include <cstdio>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/World.h"
#include "Game/Misc/BrakkusScreenTransition.h"
#include "Game/Misc/CheckBrakkusFirstSecondKillOnDeath.h"
#include "Game/RoomControllers/BrakkusWaveInfo.h"
#include "Game/Spawn_Death/SpawnPrefab.h"
#include "Game/Spawn_Death/TrackHitPoints.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameContext.h"
#include "Global/GameMode_Brakkus.h"
#include "Player/PlayerState.h"

// ---- the enemy behaviour ----------------------------------------------------------------------
// Every game B enemy carries one behaviour derived from EnemyObjectBase, which records where
// the enemy started.
#include "Game/NPC/EnemyObjectBase.h"

namespace {

using EnemyBehaviour = EnemyObjectBase;
EnemyBehaviour* BehaviourOf(eng::GameObject* go) { return go ? go->GetComponent<EnemyObjectBase>() : nullptr; }
eng::Vec3 InitPositionOf(EnemyBehaviour* b, eng::Vec2) { return b->GetInitPosition(); }

constexpr const char* kNoBehaviour = "Brakkus Room controller spawned an object without an Enemy Behaviour on!";

bool PlayerIsAlive() { return GameContext::Get().PlayerMayMove(); }

// Every enemy that counts toward a wave reports player-bullet contacts for the first-hit
// drop; templates shared with game A need not carry the reporter themselves.
void EnsureFirstHitReporter(eng::GameObject* go) {
    if (go && !go->GetComponent<CheckBrakkusFirstSecondKillOnDeath>())
        go->AddComponent<CheckBrakkusFirstSecondKillOnDeath>();
}

// The last carriers of a wave hold one drop each: in the slot a pooled enemy's template
// carries, or added to an enemy without one.
void GiveDrop(eng::GameObject* go, const eng::Prefab& drop) {
    if (WavePowerupDrop* slot = go->GetComponent<WavePowerupDrop>()) slot->Carry(drop);
    else go->AddComponent<SpawnPrefab>()->SetSpawn(drop);
}

bool IsLive(const eng::Ref<eng::GameObject>& r) {
    const eng::GameObject* go = r.Get();
    return go && !go->IsDestroying();
}

}  // namespace

ENG_REGISTER_COMPONENT(rc_BrakkusController)

void rc_BrakkusController::Describe(eng::Fields<rc_BrakkusController>& f) {
    auto base = f.As<RoomControllerBase>();
    RoomControllerBase::Describe(base);
    f.Field("m_gcTransitionComponent", &rc_BrakkusController::m_gcTransitionComponent);
    f.Field("m_aWavesInfo", &rc_BrakkusController::m_aWavesInfo);
    f.Field("m_goPlayerRespawnEffect", &rc_BrakkusController::m_goPlayerRespawnEffect);
    f.Field("m_aPowerups", &rc_BrakkusController::m_aPowerups);
    f.Field("m_goSpeed2", &rc_BrakkusController::m_goSpeed2);
    f.Field("m_goTripleLaser", &rc_BrakkusController::m_goTripleLaser);
}

// ---- lifetime ---------------------------------------------------------------------------------

void rc_BrakkusController::MakeLists() {
    if (!m_aBrakRoomObjects.empty()) return;
    m_aSpawnPositions.assign(s_iMaxRoomObjects, eng::Vec2{});
    m_aBrakRoomObjects.assign(s_iMaxRoomObjects, {});
    m_aRoomSpawnedItems.assign(s_iMaxRoomObjects, {});
    m_aRoomObstacles.assign(s_iMaxRoomObstacles, {});
    m_aRoomOptionals.assign(s_iMaxRoomOptionals, {});
    m_aScratch.reserve(16);
}

void rc_BrakkusController::OnCreate() {
    GameMode_Brakkus::SetControllerReference(this);
    MakeLists();
}

void rc_BrakkusController::OnStart() {
    GameMode_Brakkus::SetControllerReference(this);
    GAssert::Assert(static_cast<bool>(m_gcTransitionComponent),
                    "Room Controller setup with no screen transition component!");
}

void rc_BrakkusController::OnDestroy() {
    if (m_bListening)
        Messenger::RemoveListener(Types::s_sBRAK_ScreenTransitionFull, this, &rc_BrakkusController::CleanWave);
    m_bListening = false;
}

// ---- registrations ----------------------------------------------------------------------------

void rc_BrakkusController::RefuseRegistration(eng::GameObject* go, const char* sList) {
    if (!m_bWarnedFull)
        eng::Log::Warning(std::string("rc_BrakkusController: the ") + sList + " list is full; '" +
                          (go ? go->name : std::string("?")) + "' is destroyed instead of joining the wave");
    m_bWarnedFull = true;
    if (go && eng::World::HasCurrent()) eng::World::Current().Destroy(go);
}

int32_t rc_BrakkusController::Enlist(eng::GameObject* go, std::vector<eng::Ref<eng::GameObject>>& aList,
                                     int32_t& iCount, const char* sList,
                                     void (rc_BrakkusController::*onJoin)(eng::GameObject*, size_t)) {
    if (!go) return iCount;
    MakeLists();
    if (iCount >= static_cast<int32_t>(aList.size())) {
        RefuseRegistration(go, sList);
        return iCount;
    }
    const auto i = static_cast<size_t>(iCount);
    aList[i] = go;
    // Counted once set up: while the newcomer wakes, the count does not include it yet.
    if (onJoin) (this->*onJoin)(go, i);
    return ++iCount;
}

void rc_BrakkusController::JoinRoomObject(eng::GameObject* go, size_t i) {
    m_aSpawnPositions[i] = go->transform().Position().xy();
    EnsureFirstHitReporter(go);
    if (EnemyBehaviour* b = BehaviourOf(go)) b->OnRoomEnter();
}

int32_t rc_BrakkusController::AddRoomObject(eng::GameObject* go) {
    return Enlist(go, m_aBrakRoomObjects, m_iRoomObjectCount, "room-object", &rc_BrakkusController::JoinRoomObject);
}

int32_t rc_BrakkusController::AddRoomItem(eng::GameObject* go) {
    return Enlist(go, m_aRoomSpawnedItems, m_iRoomSpawnedItemCount, "spawned-item");
}

int32_t rc_BrakkusController::AddRoomObstacle(eng::GameObject* go) {
    return Enlist(go, m_aRoomObstacles, m_iRoomObstacleCount, "obstacle");
}

eng::Vec3 rc_BrakkusController::GetSpawnPosition(int32_t iPos) const {
    if (iPos < 0 || iPos >= static_cast<int32_t>(m_aSpawnPositions.size())) return {};
    return eng::Vec3{m_aSpawnPositions[static_cast<size_t>(iPos)], 0.0f};
}

void rc_BrakkusController::IsFirstSecondKill(eng::Vec3 vPos) {
    if (!PlayerIsAlive() || m_bFirsKill) return;
    m_bFirsKill = true;
    if (m_goSpeed2.IsValid()) eng::Instantiate(m_goSpeed2, vPos);
}

// ---- room moments -----------------------------------------------------------------------------

void rc_BrakkusController::OnRoomEnter() {
    // The arena runs its own cycle; the base relay to scene objects is not used here.
    GameMode_Brakkus::SetControllerReference(this);
    MakeLists();
    m_iCurrentWave = 0;
    m_iRoomObjectCount = m_iRoomObstacleCount = m_iRoomSpawnedItemCount = 0;
    m_bIsPlaying = false;
    m_vRoomOrigin = GameMode_Brakkus::GetRoomOrigin();
    if (!m_bListening)
        Messenger::AddListener(Types::s_sBRAK_ScreenTransitionFull, this, &rc_BrakkusController::CleanWave);
    m_bListening = true;
    GameMode_Brakkus::LockPlayer();
    GameMode_Brakkus::SetCanPause(false);
    if (BrakkusScreenTransition* t = m_gcTransitionComponent.Get()) t->BeginTransition();
    GameMode_Brakkus::s_iWaveNumber = 0;
    Messenger::Invoke(Types::s_sHUD_WaveNumberUpdated);
    GameContext::Get().AchievementUnlocked(EAchievementIdentifier::_WelcomeToBrakkus);
}

void rc_BrakkusController::OnRoomExit() {
    CleanWave();
    if (m_bListening)
        Messenger::RemoveListener(Types::s_sBRAK_ScreenTransitionFull, this, &rc_BrakkusController::CleanWave);
    m_bListening = false;
}

// ---- the wave cycle ---------------------------------------------------------------------------

eng::Vec2 rc_BrakkusController::FindSafePosition() const {
    // Keeps spawns off the arena's centre, where every wave puts the player, and off the ship
    // wherever it is.
    constexpr float kMin2 = Types::s_fBRAK_MinDistanceToPlayer * Types::s_fBRAK_MinDistanceToPlayer;
    constexpr float kShip2 = s_fMinSpawnDistanceToShip * s_fMinSpawnDistanceToShip;
    const eng::GameObject* ship = GameContext::Get().PlayerObject();
    const eng::Vec2 vShip = ship ? ship->transform().Position().xy() : eng::Vec2{};
    eng::Random& rng = eng::Random::Global();
    for (;;) {
        const eng::Vec2 v{rng.Range(-Types::s_fBrakkusRoomBoundsX, Types::s_fBrakkusRoomBoundsX),
                          rng.Range(-Types::s_fBrakkusRoomBoundsY, Types::s_fBrakkusRoomBoundsY)};
        const eng::Vec2 p = v + m_vRoomOrigin;
        if (v.LengthSquared() > kMin2 && (!ship || (p - vShip).LengthSquared() >= kShip2)) return p;
    }
}

BrakkusWaveInfo* rc_BrakkusController::CurrentWaveInfo() const {
    if (m_iCurrentWave < 0 || m_iCurrentWave >= WaveCount()) return nullptr;
    return m_aWavesInfo[static_cast<size_t>(m_iCurrentWave)].Get();
}

void rc_BrakkusController::DestroyListed(std::vector<eng::Ref<eng::GameObject>>& list) {
    // Always at the end of the frame: the wipe runs inside other objects' hooks, and the lists
    // are emptied at once, so nothing of the old wave is counted again.
    if (!eng::World::HasCurrent()) return;
    eng::World& world = eng::World::Current();
    for (auto& r : list) {
        if (eng::GameObject* go = r.Get())
            if (!go->IsDestroying()) world.Destroy(go);
        r.Reset();
    }
}

eng::GameObject* rc_BrakkusController::SpawnEnemy(const SEnemySpawnSet& set, eng::Vec2 vAt, bool bOptional) {
    if (!set._goEnemyPrefab.IsValid()) return nullptr;
    eng::GameObject* go = eng::Instantiate(set._goEnemyPrefab, eng::Vec3{vAt, 0.0f});
    if (!go) return nullptr;
    EnemyBehaviour* b = BehaviourOf(go);
    // An optional kill that only sits and waits (a mine) needs no behaviour, only hit points.
    GAssert::Assert(b != nullptr || (bOptional && go->GetComponent<TrackHitPoints>()), kNoBehaviour);
    if (b) b->OnRoomEnter();
    return go;
}

void rc_BrakkusController::CleanWave() {
    MakeLists();
    GameMode_Brakkus::LockPlayer();
    GameMode_Brakkus::ResetPlayer();
    DestroyListed(m_aBrakRoomObjects);
    DestroyListed(m_aRoomObstacles);
    DestroyListed(m_aRoomSpawnedItems);
    DestroyListed(m_aRoomOptionals);
    for (auto& p : m_aSpawnPositions) p = {};
    m_bFirsKill = false;
    m_bWarnedFull = false;
    if (m_iCurrentWave >= WaveCount()) m_iCurrentWave = 0;
    m_iRoomObjectCount = m_iRoomObstacleCount = m_iRoomSpawnedItemCount = m_iRoomOptionalsCount = 0;

    if (BrakkusWaveInfo* wave = CurrentWaveInfo()) {
        for (const auto& o : wave->m_aObstacles)
            for (int32_t n = 0; n < o._iSpawnCount; ++n) {
                if (m_iRoomObstacleCount >= s_iMaxRoomObstacles || !o._goObjectPrefab.IsValid()) break;
                if (eng::GameObject* go = eng::Instantiate(o._goObjectPrefab, eng::Vec3{FindSafePosition(), 0.0f}))
                    m_aRoomObstacles[static_cast<size_t>(m_iRoomObstacleCount++)] = go;
            }
        for (const auto& e : wave->m_aOptionalKills)
            for (int32_t n = 0; n < e._iSpawnCount; ++n) {
                if (m_iRoomOptionalsCount >= s_iMaxRoomOptionals) break;
                if (eng::GameObject* go = SpawnEnemy(e._Enemy, FindSafePosition(), true))
                    m_aRoomOptionals[static_cast<size_t>(m_iRoomOptionalsCount++)] = go;
            }
    }
    m_iTimerHandle =
        TimerManager::AddTimer(Types::s_fDUR_ScreenTransitionDelay, this, &rc_BrakkusController::BeginSpawnIn);
}

void rc_BrakkusController::BeginSpawnIn() {
    // Nothing of the old wave (guns, spawners, mines) may fire into the new one; what the new
    // wave already placed keeps firing, and effects still finish and go.
    TimerManager::ClearWhere([this](const Callback& callback) { return IsOldWaveTimer(callback); });
    if (BrakkusWaveInfo* wave = CurrentWaveInfo()) {
        int32_t i = m_iRoomObjectCount;
        for (const auto& e : wave->m_aEnemies)
            for (int32_t n = 0; n < e._iSpawnCount && i < s_iMaxRoomObjects; ++n) {
                const eng::Vec2 p = FindSafePosition();
                const eng::Vec3 at{p, 0.0f};
                if (e._Enemy._goSpawnInEffect.IsValid()) eng::Instantiate(e._Enemy._goSpawnInEffect, at);
                if (e._Enemy._goSpawnWarningEffect.IsValid()) eng::Instantiate(e._Enemy._goSpawnWarningEffect, at);
                m_aSpawnPositions[static_cast<size_t>(i++)] = p;
            }
    }
    m_iTimerHandle =
        TimerManager::AddTimer(Types::s_fDUR_FinaliseSpawnDelay, this, &rc_BrakkusController::FinaliseSpawnIn);
    GameMode_Brakkus::UnlockPlayer();
}

bool rc_BrakkusController::IsOldWaveTimer(const Callback& callback) const {
    const auto* component = dynamic_cast<const eng::Component*>(callback.GetReceiverEntity());
    if (!component) return false;
    const eng::GameObject* go = component->gameObject();
    const bool bHostile = dynamic_cast<const IRoom_EnemyObject*>(component) != nullptr ||
                          go->CompareTag(Types::s_sTag_Enemy) || go->CompareTag(Types::s_sTag_EnemyBullets);
    if (!bHostile) return false;
    for (const eng::GameObject* o = go; o; o = o->transform().Parent()) {
        if (o->CompareTag(Types::s_sTag_Player)) return false;
        for (const auto* list : {&m_aRoomObstacles, &m_aRoomOptionals})
            for (const auto& placed : *list)
                if (placed.Get() == o) return false;
    }
    return true;
}

int32_t rc_BrakkusController::PowerupSlotFor(int32_t iEnemyIndex, int32_t iNumberOfPowerups, int32_t iDraw) {
    if (iEnemyIndex < 0 || iEnemyIndex >= iNumberOfPowerups) return -2;
    return iEnemyIndex == iNumberOfPowerups - 1 ? -1 : iDraw;
}

void rc_BrakkusController::FinaliseSpawnIn() {
    BrakkusWaveInfo* wave = CurrentWaveInfo();
    const int32_t k = wave ? wave->m_iNumberOfPowerups : 0;
    const int32_t iPowerups = static_cast<int32_t>(m_aPowerups.size());
    int32_t iSpawned = 0;
    if (wave) {
        for (const auto& e : wave->m_aEnemies)
            for (int32_t n = 0; n < e._iSpawnCount && m_iRoomObjectCount < s_iMaxRoomObjects; ++n) {
                const auto i = static_cast<size_t>(m_iRoomObjectCount);
                eng::GameObject* go = SpawnEnemy(e._Enemy, m_aSpawnPositions[i], false);
                EnsureFirstHitReporter(go);
                m_aBrakRoomObjects[i] = go;
                // The drop goes on before anything can kill the enemy; the last carrier of the
                // wave always holds the triple laser, the others one of the list but its last.
                const bool bCarrier = iSpawned < k;
                const int32_t iDraw = bCarrier && iSpawned < k - 1 ? eng::Random::Global().Range(0, iPowerups - 1) : 0;
                const int32_t iSlot = PowerupSlotFor(iSpawned, k, iDraw);
                if (go && iSlot != -2) {
                    const eng::Prefab* drop = nullptr;
                    if (iSlot == -1) drop = &m_goTripleLaser;
                    else if (iSlot >= 0 && iSlot < iPowerups) drop = &m_aPowerups[static_cast<size_t>(iSlot)];
                    if (drop && drop->IsValid()) GiveDrop(go, *drop);
                }
                ++iSpawned;
                ++m_iRoomObjectCount;
            }
    }
    m_iCurrentWave += 1;
    GameMode_Brakkus::s_iWaveNumber = static_cast<uint32_t>(m_iCurrentWave);
    Messenger::Invoke(Types::s_sHUD_WaveNumberUpdated);
    if (m_iCurrentWave == 10) GameContext::Get().AchievementUnlocked(EAchievementIdentifier::_10LevelsBrakkus);
    char sLine[64];  // on the stack: the wave's log lines allocate nothing
    std::snprintf(sLine, sizeof sLine, "Brakkus: wave %d live with %d enemies", static_cast<int>(m_iCurrentWave),
                  static_cast<int>(iSpawned));
    eng::Log::Info(sLine);
    m_bIsPlaying = true;
    GameMode_Brakkus::SetCanPause(true);
    Messenger::Invoke(Types::s_sHUD_ResetHud);
}

bool rc_BrakkusController::WaveHasLiveObjects() const {
    for (const auto& r : m_aBrakRoomObjects)
        if (IsLive(r)) return true;
    for (const auto& r : m_aRoomSpawnedItems)
        if (IsLive(r)) return true;
    return false;
}

void rc_BrakkusController::OnFrame() {
    if (!m_bIsPlaying || WaveHasLiveObjects()) return;
    LevelTimeout();
}

void rc_BrakkusController::LevelTimeout() {
    if (!PlayerIsAlive()) return;  // asked again next frame
    char sLine[48];
    std::snprintf(sLine, sizeof sLine, "Brakkus: wave %d cleared", static_cast<int>(m_iCurrentWave));
    eng::Log::Info(sLine);
    m_iTimerHandle = 0;
    m_bIsPlaying = false;
    GameMode_Brakkus::SetCanPause(false);
    GameMode_Brakkus::LockPlayer();
    if (BrakkusScreenTransition* t = m_gcTransitionComponent.Get()) t->BeginTransition();
    Messenger::Invoke(Types::s_sHUD_Hide);
}

// ---- death and respawn ------------------------------------------------------------------------

void rc_BrakkusController::OnPlayerHasDied(uint32_t iPlayerLives) {
    m_bIsPlaying = false;
    const SEnemySpawnSet* marker = nullptr;
    if (!m_aWavesInfo.empty())
        if (BrakkusWaveInfo* first = m_aWavesInfo.front().Get())
            if (!first->m_aEnemies.empty()) marker = &first->m_aEnemies.front()._Enemy;
    GAssert::Assert(marker && marker->_goSpawnWarningEffectShort.IsValid(),
                    "rc_BrakkusController: the first enemy of the first wave has no short spawn warning");

    if (iPlayerLives > 0) {
        for (size_t i = 0; i < m_aBrakRoomObjects.size(); ++i) {
            eng::GameObject* go = m_aBrakRoomObjects[i].Get();
            if (!go || go->IsDestroying()) continue;
            EnemyBehaviour* b = BehaviourOf(go);
            GAssert::Assert(b != nullptr,
                            "There's an enemy object in the RoomObjects list that doesn't have an enemy behaviour!");
            if (!b) continue;
            if (marker && marker->_goSpawnWarningEffectShort.IsValid())
                eng::Instantiate(marker->_goSpawnWarningEffectShort, InitPositionOf(b, m_aSpawnPositions[i]));
            b->OnPlayerHasDied();
            b->OnReset();
            // The behaviour hears the death a second time through the dispatch, as every room
            // object of the enemy does.
            RelayToObject(go, &IRoom_EnemyObject::OnPlayerHasDied);
        }
    }
    DestroyListed(m_aRoomSpawnedItems);
    m_iRoomSpawnedItemCount = 0;
    for (auto& r : m_aRoomOptionals) {
        eng::GameObject* go = r.Get();
        if (!go || go->IsDestroying()) continue;
        RelayToObject(go, &IRoom_EnemyObject::OnPlayerHasDied);
        RelayToObject(go, &IRoom_EnemyObject::OnReset);
    }
}

void rc_BrakkusController::BeginPlayerRespawn() {
    RoomControllerBase::BeginPlayerRespawn();
    if (m_goPlayerRespawnEffect.IsValid()) eng::Instantiate(m_goPlayerRespawnEffect, eng::Vec3{});
}

void rc_BrakkusController::EndPlayerRespawn() {
    for (auto& r : m_aBrakRoomObjects)
        if (IsLive(r)) RelayToObject(r.Get(), &IRoom_EnemyObject::OnPlayerRespawn);
    for (auto& r : m_aRoomOptionals)
        if (IsLive(r)) RelayToObject(r.Get(), &IRoom_EnemyObject::OnPlayerRespawn);
    GameMode_Brakkus::ResetPlayer();
    m_bIsPlaying = true;
}
