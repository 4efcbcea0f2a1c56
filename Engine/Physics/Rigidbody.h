#pragma once
// The body of a game object that physics moves. Dynamic bodies write their position (and
// rotation, unless fixed) back to the transform after every step; a transform moved by the
// game teleports the body before the next step.
//
// Contacts happen for dynamic vs anything and kinematic vs dynamic only, never kinematic vs
// kinematic or kinematic vs static. So anything the game moves "to a position each step"
// (ships, enemies, sparks) is a Dynamic body driven with MovePosition: it collides with
// everything, and stands still in any step it is given no move.
#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Physics/PhysicsTypes.h"

namespace eng {

class PhysicsSystem;

class Rigidbody : public Component {
public:
    BodyType bodyType = BodyType::Dynamic;
    float gravityScale = 1;
    bool fixedRotation = false;
    bool bullet = false;  // continuous collision against other dynamic bodies too
    float linearDamping = 0;
    float angularDamping = 0;
    /// False keeps the body awake while it rests, so colliders switched on around it (a
    /// laser barrier, a doorway trigger) still touch it. Read when the body is made.
    bool allowSleep = true;

    /// Reach target by the end of the next step, colliding on the way (velocity =
    /// (target - position) / step). From the first call on, the body stands still (velocity 0)
    /// in every step without a MovePosition, so nothing drifts while the game is paused.
    void MovePosition(Vec2 target);
    /// Same, also turning the body to angleDegrees.
    void MovePosition(Vec2 target, float angleDegrees);
    /// Where the body stands now (world units).
    Vec2 Position() const;
    void SetVelocity(Vec2 unitsPerSecond);
    Vec2 Velocity() const;
    void WakeUp();
    void Sleep();
    bool IsAwake() const;
    /// Re-sends the fields above after changing them at runtime.
    void ApplySettings();
    BodyId Body() const { return m_body; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnReuse() override { m_remakeBody = true; }

    static void Describe(Fields<Rigidbody>& f);

private:
    friend class PhysicsSystem;
    BodyId m_body;
    bool m_remakeBody = false;  // back from a pool: the body is made anew when enabled
};

}  // namespace eng
