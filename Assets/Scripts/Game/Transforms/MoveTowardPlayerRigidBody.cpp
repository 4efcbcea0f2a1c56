#include "Game/Transforms/MoveTowardPlayerRigidBody.h"

#include "Game/Transforms/MoverContext.h"
#include "Game/Transforms/PursuitStep.h"
#include "Global/Core/GAssert.h"

ENG_REGISTER_COMPONENT(MoveTowardPlayerRigidBody)

void MoveTowardPlayerRigidBody::Describe(eng::Fields<MoveTowardPlayerRigidBody>& f) {
    f.Field("m_fMovementSpeed", &MoveTowardPlayerRigidBody::m_fMovementSpeed, eng::Range(-1000, 1000));
    f.Field("m_fStandOffDistance", &MoveTowardPlayerRigidBody::m_fStandOffDistance, eng::Range(0, 10));
}

void MoveTowardPlayerRigidBody::OnCreate() {
    m_gcRgdBdy = GetComponent<eng::Rigidbody>();
    // A pursuer built before the game instance exists (in a scene file) finds no ship yet, nor
    // may a pool's copy built inactive as the level loads (it looks again when handed out).
    if (MoverContext::HasGameInstance()) {
        m_goPlayer = MoverContext::PlayerObject();
        if (gameObject()->ActiveInHierarchy())
            GAssert::Assert(m_goPlayer.Get() != nullptr, "Unable to get player object from GameInstance", __LINE__,
                            __func__, "Assets/Scripts/Game/Transforms/MoveTowardPlayerRigidBody");
    }
}

void MoveTowardPlayerRigidBody::OnFixedStep() {
    if (!m_goPlayer || MoverContext::IsPaused() || !MoverContext::PlayerMayMove()) return;
    if (m_fStandOffDistance > 0.0f) {
        const eng::Vec2 vFromShip = transform().Position().xy() - m_goPlayer->transform().Position().xy();
        if (vFromShip.LengthSquared() <= m_fStandOffDistance * m_fStandOffDistance) return;
    }
    PursuitStep::BodyTowardPlayer(m_gcRgdBdy.Get(), *this, m_goPlayer.Get(), m_fMovementSpeed, m_vTrajectory);
}
