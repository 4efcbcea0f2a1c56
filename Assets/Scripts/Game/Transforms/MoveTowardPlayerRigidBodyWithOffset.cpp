#include "Game/Transforms/MoveTowardPlayerRigidBodyWithOffset.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Random.h"
#include "Game/Transforms/MoverContext.h"
#include "Game/Transforms/PursuitStep.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/MathUtil.h"

ENG_REGISTER_COMPONENT(MoveTowardPlayerRigidBodyWithOffset)

namespace {
// Margin kept from the room's walls in game A.
constexpr float kRoomMargin = 0.08f;
}  // namespace

void MoveTowardPlayerRigidBodyWithOffset::Describe(eng::Fields<MoveTowardPlayerRigidBodyWithOffset>& f) {
    f.Field("m_fMaxMovementSpeed", &MoveTowardPlayerRigidBodyWithOffset::m_fMaxMovementSpeed, eng::Range(-1000, 1000));
    f.Field("m_fMinMovementSpeed", &MoveTowardPlayerRigidBodyWithOffset::m_fMinMovementSpeed, eng::Range(-1000, 1000));
    f.Field("m_fMovementSpeedFallOffDistance", &MoveTowardPlayerRigidBodyWithOffset::m_fMovementSpeedFallOffDistance,
            eng::Range(-1000, 1000));
}

void MoveTowardPlayerRigidBodyWithOffset::OnStart() {
    SetUp("Assets/Scripts/Game/Transforms/MoveTowardPlayerRigidBodyWithOffset");
}

void MoveTowardPlayerRigidBodyWithOffset::SetUp(const char* sSource) {
    m_gcRgdBdy = GetComponent<eng::Rigidbody>();
    GAssert::Assert(m_gcRgdBdy.Get() != nullptr, "Unable to find Rigid Body!", __LINE__, __func__, sSource);
    m_gcGameInstance = MoverContext::Instance();
    GAssert::Assert(MoverContext::HasGameInstance(), "Unable to setup game instance!", __LINE__, __func__, sSource);
    m_goPlayer = MoverContext::PlayerObject();
    GAssert::Assert(m_goPlayer.Get() != nullptr, "Unable to get player object", __LINE__, __func__, sSource);
    UpdatePixelOffset();
}

void MoveTowardPlayerRigidBodyWithOffset::UpdatePixelOffset() {
    const float range = 3.0f * m_fMovementSpeedFallOffDistance;
    auto& rng = eng::Random::Global();
    m_vOffset.x = rng.Range(-range, range);
    m_vOffset.y = rng.Range(-range, range);
}

void MoveTowardPlayerRigidBodyWithOffset::OnFixedStep() { Step(); }

void MoveTowardPlayerRigidBodyWithOffset::Step() {
    if (!m_goPlayer || MoverContext::IsPaused() || !MoverContext::PlayerMayMove()) return;
    eng::Rigidbody* rb = m_gcRgdBdy.Get();
    const eng::Vec3 own{PursuitStep::OwnPosition(rb, *this), transform().Position().z};
    const eng::Vec3 player = m_goPlayer->transform().Position();

    const eng::Vec3 aim = (player + m_vOffset) - own;
    const float distance = (player - own).Length();  // to the ship itself, not the aim point
    const eng::Vec2 trajectory = MoverContext::PlayerTrajectory();
    const eng::Vec3 lead = eng::Vec3{trajectory.x, trajectory.y, 0.0f} * eng::Random::Global().Range(0.0f, 1.0f);

    const float falloff = m_fMovementSpeedFallOffDistance != 0.0f ? m_fMovementSpeedFallOffDistance : 1.0f;
    m_fMovementSpeed = std::clamp(std::fabs(distance / falloff) * m_fMinMovementSpeed, m_fMinMovementSpeed,
                                  std::max(m_fMinMovementSpeed, m_fMaxMovementSpeed));
    m_vTrajectory = (aim + lead) * (m_fMovementSpeed * MoverContext::s_fFixedStep);

    eng::Vec2 next = own.xy() + m_vTrajectory.xy();
    if (MoverContext::IsQuellan()) next = MathUtil::GetBoundsCheckedVector(next, kRoomMargin).xy();
    PursuitStep::MoveBody(rb, *this, next);
}
