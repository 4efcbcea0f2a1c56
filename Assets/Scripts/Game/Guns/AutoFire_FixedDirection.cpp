#include "Game/Guns/AutoFire_FixedDirection.h"

#include "Game/NPC/EnemyContext.h"

ENG_REGISTER_COMPONENT(AutoFire_FixedDirection)

namespace {
constexpr std::string_view kFlickType = "Anim_FlickFrameOnRequest";
}

void AutoFire_FixedDirection::Describe(eng::Fields<AutoFire_FixedDirection>& f) {
    auto base = f.As<GunBase>();
    GunBase::Describe(base);
    f.Field("m_vBulletTrajectory", &AutoFire_FixedDirection::m_vBulletTrajectory, eng::Range(-10000, 10000));
    f.Field("m_fInitialFireDelay", &AutoFire_FixedDirection::m_fInitialFireDelay, eng::Range(0, 100000));
    f.Operation("OnRoomEnter", &AutoFire_FixedDirection::OnRoomEnter);
    f.Operation("OnRoomExit", &AutoFire_FixedDirection::OnRoomExit);
}

void AutoFire_FixedDirection::TakeFlickAnimation() {
    m_gcAnimator = EnemyContext::FindByTypeName(gameObject(), kFlickType);
}

void AutoFire_FixedDirection::FlickAnimation() { EnemyContext::CallOperation(m_gcAnimator.Get(), "FlickAnim"); }

void AutoFire_FixedDirection::RebuildPool() {
    if (m_bSetup) OnDeInit();
    OnInit();
}

void AutoFire_FixedDirection::OnRoomEnter() {
    RebuildPool();
    TakeFlickAnimation();
    m_vGunPositionOffset = {};
    UpdateFireDirection(m_vBulletTrajectory);
    SetCanFire(true, m_fInitialFireDelay, true);
}

void AutoFire_FixedDirection::OnRoomExit() {
    SetCanFire(false, -1.0f, true);
    OnDeInit();
}

void AutoFire_FixedDirection::OnPlayerRespawn() {
    RebuildPool();
    SetCanFire(true, m_fInitialFireDelay, true);
}

void AutoFire_FixedDirection::Fire() {
    GunBase::Fire();
    FlickAnimation();
}
