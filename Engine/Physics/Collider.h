#pragma once
// Colliders on game objects. All colliders of one object share one body: the object's
// Rigidbody if it has one, otherwise a static body that turns kinematic (synced from the
// transform) the first time the object moves, as door panels and triggers on moving objects do.
// Sizes are in the object's space: the transform's scale at creation (or Refresh) applies.
// The object's layer picks the collider's layer; the physics system's layer matrix its mask.
// Enabling and disabling the component switches the collider: a disabled collider touches
// nothing and is invisible to queries.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Physics/PhysicsTypes.h"

namespace eng {

class PhysicsLinks;
class PhysicsSystem;

class Collider : public Component {
public:
    Vec2 offset{};
    bool isTrigger = false;
    float friction = 0;
    float restitution = 0;
    float density = 1;

    /// Rebuilds the shape after its fields (or the transform's scale) changed at runtime.
    void Refresh();
    /// Switches between trigger and solid at runtime.
    void SetTrigger(bool trigger);
    ColliderId Handle() const { return m_collider; }
    BodyId Body() const { return m_body; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnReuse() override { m_remakeBody = true; }

    /// Fields every collider shares; each concrete collider's Describe calls it.
    static void DescribeCommon(Fields<Collider>& f);

protected:
    /// Shape part of the definition, with the object's scale applied.
    virtual void FillShape(ColliderDef& def, Vec2 scale) const = 0;

private:
    friend class PhysicsSystem;
    ColliderDef MakeDef(const PhysicsLinks& system) const;
    ColliderId m_collider;
    BodyId m_body;
    bool m_remakeBody = false;  // back from a pool: the body is made anew when enabled
};

class BoxCollider : public Collider {
public:
    Vec2 size{1, 1};  // full width and height
    static void Describe(Fields<BoxCollider>& f);

protected:
    void FillShape(ColliderDef& def, Vec2 scale) const override;
};

class CircleCollider : public Collider {
public:
    float radius = 0.5f;
    static void Describe(Fields<CircleCollider>& f);

protected:
    void FillShape(ColliderDef& def, Vec2 scale) const override;
};

/// One convex polygon of 3 to 8 corners around the object's origin (plus offset).
class PolygonCollider : public Collider {
public:
    std::vector<Vec2> points;
    static void Describe(Fields<PolygonCollider>& f);

protected:
    void FillShape(ColliderDef& def, Vec2 scale) const override;
};

}  // namespace eng
