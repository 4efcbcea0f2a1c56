#include "Game/Misc/MissileMoveForwardBounceOffBrakkusWalls.h"

#include "Game/NPC/EnemyContext.h"
#include "Game/Spawn_Death/TrackHitPoints.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/TimerManager.h"
#include "Global/Core/Types.h"

ENG_REGISTER_COMPONENT(MissileMoveForwardBounceOffBrakkusWalls)

namespace {
// The missile's centre sits this far below its nose: the bounds are tested at the nose.
constexpr float kNoseOffsetY = 0.06f;
}  // namespace

void MissileMoveForwardBounceOffBrakkusWalls::Describe(eng::Fields<MissileMoveForwardBounceOffBrakkusWalls>& f) {
    f.Field("m_fMovementSpeed", &MissileMoveForwardBounceOffBrakkusWalls::m_fMovementSpeed, eng::Range(-1000, 1000));
    f.Field("m_iKillAfterNumBounces", &MissileMoveForwardBounceOffBrakkusWalls::m_iKillAfterNumBounces,
            eng::Range(0, 1000));
}

void MissileMoveForwardBounceOffBrakkusWalls::OnStart() {
    m_gcRgdBdy = GetComponent<eng::Rigidbody>();
    const eng::Vec3 vTo = EnemyContext::PlayerPosition() - transform().Position();
    m_vTraj = eng::Vec3{vTo.x, vTo.y, 0.0f}.Normalized();
    m_iBounceCount = 0;
    m_vRoomBounds = {Types::s_fBrakkusRoomBoundsX + 0.1f, Types::s_fBrakkusRoomCollisionBoundsY - 0.075f};
}

int32_t MissileMoveForwardBounceOffBrakkusWalls::Bounce(eng::Vec2 p, eng::Vec2 b, eng::Vec3& vTraj) {
    int32_t n = 0;
    if (p.x >= b.x || p.x <= -b.x) {
        vTraj.x = -vTraj.x;
        ++n;
    }
    if (p.y + kNoseOffsetY >= b.y || p.y + kNoseOffsetY <= -b.y) {
        vTraj.y = -vTraj.y;
        ++n;
    }
    return n;
}

void MissileMoveForwardBounceOffBrakkusWalls::OnFixedStep() {
    if (TimerManager::IsPaused() || !EnemyContext::PlayerIsAlive()) return;
    const eng::Vec2 vPos = transform().Position().xy();
    m_iBounceCount += Bounce(vPos, m_vRoomBounds, m_vTraj);
    if (m_iBounceCount < m_iKillAfterNumBounces) {
        const eng::Vec2 vNext = vPos + m_vTraj.xy() * (m_fMovementSpeed * TimerManager::fFixedDeltaTime());
        if (eng::Rigidbody* rb = m_gcRgdBdy.Get()) rb->MovePosition(vNext);
        else transform().SetPosition(vNext);
        return;
    }
    TrackHitPoints* hp = GetComponent<TrackHitPoints>();
    if (!hp)
        GAssert::Assert(false,
                        "MissileMoveForwardBounceOffBrakkusWalls needs a TrackHitPoints on " + gameObject()->name);
    if (hp) hp->KillInstant(false);
    SetEnabled(false);
}
