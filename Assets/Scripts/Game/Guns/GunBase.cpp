#include "Game/Guns/GunBase.h"

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Game/Bullets/BulletMovement.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/TimerManager.h"

namespace {
// Far outside every room: parked bullets touch nothing.
constexpr eng::Vec3 kParkingSpot{10000.0f, 10000.0f, 0.0f};
}  // namespace

ENG_REGISTER_COMPONENT(GunBase)

void GunBase::Describe(eng::Fields<GunBase>& f) {
    f.Field("m_BulletPrefab", &GunBase::m_BulletPrefab);
    f.Field("m_fFiringPauseSeconds", &GunBase::m_fFiringPauseSeconds, eng::Range(0, 100000));
    f.Field("m_fBulletSpawnOffset", &GunBase::m_fBulletSpawnOffset, eng::Range(-1000, 1000));
    f.Field("m_iBulletPoolSize", &GunBase::m_iBulletPoolSize, eng::Range(1, 1024));
    f.Field("m_fBulletSpeed", &GunBase::m_fBulletSpeed, eng::Range(-1000, 1000));
    f.Field("m_vGunPositionOffset", &GunBase::m_vGunPositionOffset, eng::Range(-10000, 10000));
    f.Field("m_vFireDirection", &GunBase::m_vFireDirection, eng::Range(-10000, 10000));
    f.Operation("Fire", &GunBase::Fire);
    f.Operation("OnInit", &GunBase::OnInit);
    f.Operation("OnDeInit", &GunBase::OnDeInit);
}

void GunBase::OnCreate() {
    m_bCanFire = false;
    m_bSetup = false;
}

void GunBase::OnReuse() {
    m_iTimerHandle = 0;
    m_iPoolIndex = 0;
    m_aBulletPool.clear();
    OnCreate();
}

void GunBase::OnDisable() { OnDeInit(); }

eng::GameObject* GunBase::MakePooledBullet() {
    eng::GameObject* go = eng::Instantiate(m_BulletPrefab, kParkingSpot);
    if (!go) return nullptr;
    if (BulletMovement* b = go->GetComponent<BulletMovement>()) b->DeInitBullet();
    else go->SetActive(false);
    return go;
}

void GunBase::OnInit() {
    GAssert::Assert(static_cast<bool>(m_BulletPrefab), "No bullet prefab set on gun " + gameObject()->name);
    m_aBulletPool.clear();
    m_aBulletPool.reserve(m_iBulletPoolSize);
    if (m_BulletPrefab)
        for (uint32_t i = 0; i < m_iBulletPoolSize; ++i) m_aBulletPool.emplace_back(MakePooledBullet());
    m_iPoolIndex = 0;
    m_bSetup = true;
}

void GunBase::OnDeInit() {
    if (eng::World::HasCurrent())
        for (auto& bullet : m_aBulletPool)
            if (eng::GameObject* go = bullet.Get()) eng::World::Current().Destroy(go);
    m_aBulletPool.clear();
    m_bSetup = false;
    SetCanFire(false, -1.0f, true);
}

void GunBase::SetCanFire(bool bCanFire, float fDelayStart, bool bBeginFiring) {
    if (bCanFire) {
        if (m_bCanFire) return;  // a run in progress is not restarted
        m_bCanFire = true;
        if (fDelayStart > 0.0f) m_iTimerHandle = TimerManager::AddTimer(fDelayStart, this, &GunBase::Fire);
        else if (bBeginFiring) Fire();
        return;
    }
    TimerManager::ClearTimerHandler(m_iTimerHandle, this, &GunBase::Fire);
    m_bCanFire = false;
}

void GunBase::UpdateFireDirection(eng::Vec2 vDir) { m_vFireDirection = vDir.Normalized(); }

eng::Vec3 GunBase::GunPosition() const { return gameObject()->transform().Position() + m_vGunPositionOffset; }

void GunBase::LaunchNextBullet(eng::Vec3 vAt, eng::Vec2 vDir) {
    if (m_aBulletPool.empty()) return;
    if (m_iPoolIndex >= m_aBulletPool.size()) m_iPoolIndex = 0;
    eng::Ref<eng::GameObject>& slot = m_aBulletPool[m_iPoolIndex];
    // A pool bullet destroyed from outside (an enemy bullet absorbed by an obstacle) is
    // replaced, so the ring stays whole.
    if (!slot) slot = MakePooledBullet();
    eng::GameObject* go = slot.Get();
    BulletMovement* bullet = go ? go->GetComponent<BulletMovement>() : nullptr;
    if (bullet) {
        if (go->ActiveSelf()) eng::Log::Error(gameObject()->name + ": Bullet Pool overrun!");
        go->SetActive(true);
        bullet->PlaceAt(vAt);
        bullet->InitBullet(eng::Vec3{vDir.x, vDir.y, 0.0f}, m_fBulletSpeed, true);
    }
    m_iPoolIndex = m_iPoolIndex + 1 < m_iBulletPoolSize ? m_iPoolIndex + 1 : 0;
}

void GunBase::ArmNextShot() { m_iTimerHandle = TimerManager::AddTimer(m_fFiringPauseSeconds, this, &GunBase::Fire); }

void GunBase::Fire() {
    if (!m_bCanFire) return;
    const eng::Vec3 vMuzzle =
        GunPosition() + eng::Vec3{m_vFireDirection.x, m_vFireDirection.y, 0.0f} * m_fBulletSpawnOffset;
    LaunchNextBullet(vMuzzle, m_vFireDirection);
    ArmNextShot();
}

int GunBase::BulletsInFlight() const {
    int n = 0;
    for (const auto& bullet : m_aBulletPool)
        if (const eng::GameObject* go = bullet.Get())
            if (const BulletMovement* b = go->GetComponent<BulletMovement>(); b && b->IsInFlight()) ++n;
    return n;
}

BulletMovement* GunBase::BulletAt(uint32_t iSlot) const {
    if (iSlot >= m_aBulletPool.size()) return nullptr;
    eng::GameObject* go = m_aBulletPool[iSlot].Get();
    return go ? go->GetComponent<BulletMovement>() : nullptr;
}
