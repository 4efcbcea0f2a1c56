#pragma once
// A light collider for bullets: not a Box2D body but a pooled record that, every step, asks
// the broad-phase tree what its swept shape touched between where it stood at the last step
// and where its transform is now. Fast small shapes never tunnel through thin walls, nothing
// is re-inserted into the tree, and the bullet and the other side get the same contact and
// trigger events as body colliders (the bullet never pushes and is never pushed).
//
// Move it by moving the transform in OnFixedStep. Activating the object (or Teleport) makes
// it jump instead of sweep, so a pooled bullet fired from its parking spot does not sweep
// across the room: the jump lands where the transform stands at the end of that frame, or at
// the next step if that comes first. Place() jumps at once, so the next step sweeps on from
// there (use it to launch from the muzzle). Rotation is read at those jumps only.
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Physics/PhysicsTypes.h"

namespace eng {

class PhysicsLinks;
class PhysicsSystem;

class QueryCollider : public Component {
public:
    ShapeType shape = ShapeType::Circle;  // Circle or Box
    float radius = 0.02f;
    Vec2 size{0.04f, 0.04f};
    Vec2 offset{};
    bool isTrigger = false;

    /// Jump (no sweep) to wherever the transform stands at the end of the frame or next step.
    void Teleport() { m_teleport = true; }
    /// Moves the transform to `position` and jumps there now; the next step sweeps from it.
    void Place(Vec2 position);
    void Place(Vec2 position, float angleDegrees);
    /// Rebuilds the shape after its fields changed at runtime.
    void Refresh();
    ColliderId Handle() const { return m_collider; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(Fields<QueryCollider>& f);

private:
    friend class PhysicsSystem;
    QueryColliderDef MakeDef(const PhysicsLinks& system) const;
    ColliderId m_collider;
    bool m_teleport = true;
    int m_layer = 0;
};

}  // namespace eng
