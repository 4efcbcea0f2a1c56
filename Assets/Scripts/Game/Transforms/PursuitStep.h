#pragma once
// The step the rigid-body pursuers share: a constant-length physics step toward the ship.
#include "Engine/Core/Component.h"
#include "Engine/Physics/Rigidbody.h"
#include "Game/Transforms/MoverContext.h"

namespace PursuitStep {

/// Where a body-driven mover stands: its body when it has one, else its transform.
inline eng::Vec2 OwnPosition(const eng::Rigidbody* rb, const eng::Component& self) {
    return rb ? rb->Position() : self.transform().Position().xy();
}

/// Moves the body (or, lacking one, the transform) to `target` within this physics step.
inline void MoveBody(eng::Rigidbody* rb, eng::Component& self, eng::Vec2 target) {
    if (rb) rb->MovePosition(target);
    else self.transform().SetPosition(target);
}

/// Unit direction to the ship in x and y, times speed and one physics step.
inline void BodyTowardPlayer(eng::Rigidbody* rb, eng::Component& self, eng::GameObject* player, float fSpeed,
                             eng::Vec3& vTrajectory) {
    eng::Vec2 pos = OwnPosition(rb, self);
    eng::Vec2 dir = (player->transform().Position().xy() - pos).Normalized();
    vTrajectory = eng::Vec3{dir * (fSpeed * MoverContext::s_fFixedStep), 0.0f};
    MoveBody(rb, self, pos + vTrajectory.xy());
}

}  // namespace PursuitStep
