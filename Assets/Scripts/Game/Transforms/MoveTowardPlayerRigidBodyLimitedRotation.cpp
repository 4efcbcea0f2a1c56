#include "Game/Transforms/MoveTowardPlayerRigidBodyLimitedRotation.h"

#include <algorithm>
#include <cmath>

#include "Game/Transforms/MoverContext.h"
#include "Global/Core/GAssert.h"

ENG_REGISTER_COMPONENT(MoveTowardPlayerRigidBodyLimitedRotation)

namespace {
constexpr const char* kSource = "Assets/Scripts/Game/Transforms/MoveTowardPlayerRigidBodyLimitedRotation";
}

void MoveTowardPlayerRigidBodyLimitedRotation::Describe(eng::Fields<MoveTowardPlayerRigidBodyLimitedRotation>& f) {
    f.Field("m_fMovementSpeed", &MoveTowardPlayerRigidBodyLimitedRotation::m_fMovementSpeed, eng::Range(-1000, 1000));
    f.Field("m_fRotationSpeed", &MoveTowardPlayerRigidBodyLimitedRotation::m_fRotationSpeed, eng::Range(-1000, 1000));
}

void MoveTowardPlayerRigidBodyLimitedRotation::OnCreate() {
    m_gcRgdBdy = GetComponent<eng::Rigidbody>();
    if (MoverContext::HasGameInstance()) {
        m_goPlayer = MoverContext::PlayerObject();
        GAssert::Assert(m_goPlayer.Get() != nullptr, "Unable to get player object from GameInstance", __LINE__,
                        __func__, kSource);
        m_gcPlayerState = MoverContext::PlayerState();
        GAssert::Assert(m_gcPlayerState.Get() != nullptr, "Unable to get player state!", __LINE__, __func__, kSource);
    }
}

void MoveTowardPlayerRigidBodyLimitedRotation::OnFrame() {
    if (!m_goPlayer || !m_gcPlayerState || !MoverContext::PlayerMayMove() || MoverContext::IsPaused()) return;
    const float dt = MoverContext::GameDelta();
    eng::Vec3 pos = transform().Position();
    eng::Vec3 player = m_goPlayer->transform().Position();
    // Angle from the ship to us; a quarter turn more points our up axis back at the ship.
    float target = std::atan2(pos.y - player.y, pos.x - player.x) * eng::kRad2Deg + 90.0f;
    float current = transform().RotationZ();
    float remaining = std::remainder(target - current, 360.0f);  // shortest way round
    float fraction = std::clamp(m_fRotationSpeed * dt, 0.0f, 1.0f);
    transform().SetRotationZ(current + remaining * fraction);

    m_vTrajectory = transform().Up() * (m_fMovementSpeed * dt);
    transform().SetPosition(pos + m_vTrajectory);
}
