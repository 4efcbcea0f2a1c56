#pragma once
// What the physics components (colliders, query colliders, bodies) need of the physics system:
// a place in it while they live, the physics world their shapes live in, and the layer rules.
// The physics system is the one implementation; the components know only this.
#include <cstdint>

#include "Engine/Core/CurrentOf.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace eng {

class Collider;
class Component;
class GameObject;
class QueryCollider;
class Rigidbody;

class PhysicsLinks : public CurrentOf<PhysicsLinks> {
public:
    virtual PhysicsWorld& Physics() = 0;
    virtual const PhysicsWorld& Physics() const = 0;
    /// Layers that a collider on `layer` touches.
    virtual uint32_t LayerMask(int layer) const = 0;

    virtual void AttachCollider(Collider& c) = 0;
    virtual void DetachCollider(Collider& c) = 0;
    virtual void AttachRigidbody(Rigidbody& rb) = 0;
    virtual void DetachRigidbody(Rigidbody& rb) = 0;
    virtual void AttachQuery(QueryCollider& q) = 0;
    virtual void DetachQuery(QueryCollider& q) = 0;
    /// A physics component of `o` was enabled or disabled: body and collider switches follow.
    virtual void RefreshActive(GameObject& o) = 0;
    /// A pooled copy of `o` enabled again: when a physics component of it came back from the
    /// pool, its body and colliders are made anew, where it stands, as a new copy's would be
    /// (no speed left over, and new in the solver's order). Then as RefreshActive.
    virtual void EnableReused(GameObject& o) = 0;
    virtual void ApplyRigidbody(Rigidbody& rb) = 0;

    /// What a collider carries as user data: the component's entity id.
    static uint64_t UserDataOf(const Component& c);
    /// Layer 0..31 of an object (out-of-range layers are logged and read as 0).
    static int LayerOf(const GameObject& o);

protected:
    virtual ~PhysicsLinks() = default;
};

}  // namespace eng
