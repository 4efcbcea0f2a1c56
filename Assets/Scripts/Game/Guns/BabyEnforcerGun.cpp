#include "Game/Guns/BabyEnforcerGun.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Game/Bullets/BulletMovement.h"
#include "Game/NPC/EnemyContext.h"
#include "Game/Spawn_Death/TrackHitPoints.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/TimerManager.h"

#include "Game/Bullets/BulletMovementSpark.h"

ENG_REGISTER_COMPONENT(BabyEnforcerGun)

namespace {
constexpr std::string_view kSparkType = "BulletMovementSpark";

// The template's own data says whether its root carries a spark movement.
bool TemplateHasSpark(const eng::Prefab& prefab) {
    const eng::TemplateSource* src = prefab.Source();
    if (!src || !src->node || !src->node->contains("components")) return false;
    for (const auto& c : (*src->node)["components"]) {
        if (!c.is_object()) continue;
        auto type = c.find("type");
        if (type != c.end() && type->is_string() && type->get_ref<const std::string&>() == kSparkType) return true;
    }
    return false;
}

void LaunchSpark(BulletMovement& spark, eng::Vec2 vDir, eng::Vec2 vDrift, float fSpeed, float fAccel) {
    const eng::Vec3 vTraj{vDir.x, vDir.y, 0.0f};
    if (auto* s = dynamic_cast<BulletMovementSpark*>(&spark)) {
        s->SparkInitBullet(vTraj, eng::Vec3{vDrift.x, vDrift.y, 0.0f}, fSpeed, fAccel, true);
        return;
    }
    spark.InitBullet(vTraj, fSpeed, true);
}
}  // namespace

void BabyEnforcerGun::Describe(eng::Fields<BabyEnforcerGun>& f) {
    auto base = f.As<GunBase>();
    GunBase::Describe(base);
    f.Field("m_fMinBulletSpeed", &BabyEnforcerGun::m_fMinBulletSpeed, eng::Range(-1000, 1000));
    f.Operation("SetIsAngry", &BabyEnforcerGun::SetIsAngry);
}

float BabyEnforcerGun::SparkSpeedFor(float fDistance, float fMinSpeed, float fMaxSpeed) {
    const float fSpeed = std::fabs(fDistance / Types::s_fBRAK_PlayerDistanceDivisor) * fMinSpeed;
    return std::clamp(fSpeed, fMinSpeed, std::max(fMinSpeed, fMaxSpeed));
}

void BabyEnforcerGun::TakeParts() {
    m_goPlayer = EnemyContext::PlayerObject();
    m_gcHealth = GetComponent<TrackHitPoints>();
    if (!TemplateHasSpark(m_BulletPrefab))
        GAssert::Assert(false, "Bullet prefab has no BulletMovementSpark on " + gameObject()->name);
    m_aBulletPool.reserve(m_iBulletPoolSize);
}

void BabyEnforcerGun::OnCreate() {
    m_bCanFire = false;
    m_bSetup = false;
    TakeParts();
}

void BabyEnforcerGun::OnReuse() {
    m_bIsAngry = false;
    GunBase::OnReuse();
}

void BabyEnforcerGun::OnStart() {
    SetCanFire(true, eng::Random::Global().Range(0.5f, 3.5f), true);
    m_bSetup = true;
}

void BabyEnforcerGun::ClearPendingShot() {
    if (m_iTimerHandle != 0) TimerManager::ClearTimerHandler(m_iTimerHandle, this, &GunBase::Fire);
    m_iTimerHandle = 0;
}

void BabyEnforcerGun::OnDestroy() {
    OnDeInit();
    ClearPendingShot();
}

eng::GameObject* BabyEnforcerGun::NextSpark() {
    for (auto& slot : m_aBulletPool)
        if (eng::GameObject* go = slot.Get())
            if (BulletMovement* b = go->GetComponent<BulletMovement>(); b && !b->IsInFlight()) return go;
    if (m_aBulletPool.size() < std::max<uint32_t>(m_iBulletPoolSize, 1u)) {
        m_aBulletPool.emplace_back(eng::Instantiate(m_BulletPrefab, transform().Position()));
        return m_aBulletPool.back().Get();
    }
    if (m_iPoolIndex >= m_aBulletPool.size()) m_iPoolIndex = 0;
    eng::Ref<eng::GameObject>& slot = m_aBulletPool[m_iPoolIndex];
    m_iPoolIndex = m_iPoolIndex + 1 < m_aBulletPool.size() ? m_iPoolIndex + 1 : 0;
    if (!slot) slot = eng::Instantiate(m_BulletPrefab, transform().Position());  // a slid spark is gone
    return slot.Get();
}

void BabyEnforcerGun::ArmNextSpark() {
    TrackHitPoints* hp = m_gcHealth.Get();
    if (hp && hp->GetHitPointsRemaining() < 1) {
        m_iTimerHandle = 0;
        return;
    }
    const float p = m_fFiringPauseSeconds;
    m_iTimerHandle = TimerManager::AddTimer(p + eng::Random::Global().Range(-p, p), this, &GunBase::Fire);
}

void BabyEnforcerGun::Fire() {
    if (!m_bCanFire) return;
    auto& rng = eng::Random::Global();
    const eng::Vec3 vPlayer = m_goPlayer ? m_goPlayer->transform().Position() : EnemyContext::PlayerPosition();
    const eng::Vec2 T = EnemyContext::PlayerTrajectory();
    const float fDelta = TimerManager::fGameDeltaTime();
    const eng::Vec3 vGun = transform().Position();

    // 1. Aim point: the player plus a lead along its motion.
    eng::Vec2 vDrift{};
    eng::Vec2 vLead;
    if (m_bIsAngry) {
        vLead = T * (fDelta * 20.0f);
    } else {
        const float fShipSpeed = EnemyContext::PlayerMovementSpeed() * rng.Range(0.1f, 1.0f);
        vLead = T * rng.Range(0.1f, 1.0f) * fShipSpeed * (rng.Range(0.0f, 15.0f) * fDelta);
        if (rng.Range(1.0f, 100.0f) > 80.0f) vDrift = T;
    }
    UpdateFireDirection(vPlayer.xy() + vLead - vGun.xy());

    // 2. and 3. Spawn point and speed.
    const eng::Vec3 vSpawn =
        GunPosition() + eng::Vec3{m_vFireDirection.x, m_vFireDirection.y, 0.0f} * m_fBulletSpawnOffset;
    m_fThisBulletSpeed = SparkSpeedFor((vPlayer - vGun).xy().Length(), m_fMinBulletSpeed, m_fBulletSpeed);

    // 4. Launch.
    if (eng::GameObject* go = m_BulletPrefab ? NextSpark() : nullptr) {
        if (BulletMovement* spark = go->GetComponent<BulletMovement>()) {
            go->SetActive(true);
            spark->PlaceAt(vSpawn);
            if (m_bIsAngry) LaunchSpark(*spark, m_vFireDirection, {}, m_fBulletSpeed, m_fBulletSpeed * 0.5f);
            else
                LaunchSpark(*spark, m_vFireDirection, vDrift, m_fThisBulletSpeed,
                            rng.Range(0.1f, std::max(0.1f, m_fBulletSpeed * 0.5f)));
        }
    }

    // 5. The next shot, while the enemy lives.
    ArmNextSpark();
}
