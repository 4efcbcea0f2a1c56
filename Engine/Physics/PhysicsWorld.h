#pragma once
// The engine's 2D physics: Box2D 2.4 behind small checked ids, in world units and degrees.
//
// One step (Step, fixed 1/60 s from the caller):
//   1. driven bodies get velocity = (target - position) / dt, or 0 without a MoveTo;
//   2. Box2D steps; begin / end contacts are buffered (the world is locked), fly-on pairs are
//      disabled in pre-solve;
//   3. stay events are built from contacts still touching that did not begin this step;
//   4. query colliders (bullets) sweep through the broad-phase tree and against each other;
//   5. the buffer is dispatched to the contact listener, to both sides of every pair (the
//      normal flipped for the second). A pair is skipped if either side was destroyed or
//      disabled before its turn; once its first side ran, the second side gets it too.
//
// Exit events come from pairs that stopped touching during a step. Destroying or disabling a
// collider or body sends no exit.
// Ids of destroyed things read as empty: getters return defaults, setters do nothing.
#include <cstdint>
#include <memory>
#include <span>

#include "Engine/Physics/ContactListener.h"
#include "Engine/Physics/FlyOnFilter.h"
#include "Engine/Physics/PhysicsTypes.h"

namespace eng {

namespace physics_detail {
struct PhysicsState;
}

class PhysicsWorld {
public:
    explicit PhysicsWorld(const WorldDef& def = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Advances by dt seconds and dispatches the step's events. dt <= 0 does nothing.
    void Step(float dt) {
        Simulate(dt);
        DispatchEvents();
    }
    /// The two halves of Step, for callers that update their own state in between (the
    /// physics system writes body positions to transforms before handlers run).
    void Simulate(float dt);
    void DispatchEvents();
    void SetContactListener(ContactListener* listener);
    void SetFlyOnFilter(FlyOnFilter* filter);
    void SetGravity(Vec2 gravity);
    Vec2 Gravity() const;
    float MetresPerUnit() const;

    // Bodies ------------------------------------------------------------------------------
    BodyId CreateBody(const BodyDef& def);
    /// Destroys the body and every collider on it.
    void DestroyBody(BodyId id);
    bool IsValid(BodyId id) const;
    BodyType GetBodyType(BodyId id) const;
    void SetBodyType(BodyId id, BodyType type);
    Vec2 GetPosition(BodyId id) const;
    float GetAngle(BodyId id) const;  // degrees
    /// Teleport: no sweep, no push. A pending MoveTo still applies from the new place.
    void SetTransform(BodyId id, Vec2 position, float angleDegrees);
    /// Reach target by the end of the next step, colliding on the way. Makes a non-static body
    /// driven from then on (see BodyDef::moveToPosition; a body made driven here gets gravity
    /// scale 0 but keeps its rotation setting). The angle form also turns the body. A static
    /// body is teleported instead.
    void MoveTo(BodyId id, Vec2 target);
    void MoveTo(BodyId id, Vec2 target, float angleDegrees);
    Vec2 GetVelocity(BodyId id) const;  // units per second
    /// Driven bodies have their velocity replaced every step; use MoveTo for them.
    void SetVelocity(BodyId id, Vec2 velocity);
    float GetAngularVelocity(BodyId id) const;  // degrees per second
    void SetAngularVelocity(BodyId id, float degreesPerSecond);
    void SetAwake(BodyId id, bool awake);
    bool IsAwake(BodyId id) const;
    /// A disabled body leaves the simulation: no contacts, no queries, keeps its colliders.
    void SetBodyEnabled(BodyId id, bool enabled);
    bool IsBodyEnabled(BodyId id) const;
    void SetBodyGravityScale(BodyId id, float scale);
    void SetBodyFixedRotation(BodyId id, bool fixed);
    void SetBodyContinuous(BodyId id, bool continuous);
    void SetBodyDamping(BodyId id, float linear, float angular);
    uint64_t GetBodyUserData(BodyId id) const;
    void SetBodyUserData(BodyId id, uint64_t userData);

    // Colliders on bodies -----------------------------------------------------------------
    /// Returns an empty id (and logs why) for a bad shape or a stale body.
    ColliderId CreateCollider(BodyId body, const ColliderDef& def);
    /// New size, offset, radius or points, same id; contacts of the collider start over. The
    /// kind (on a body or query) cannot change. Returns false (and keeps the old shape) on bad
    /// input.
    bool ReshapeCollider(ColliderId id, const ColliderDef& def);
    BodyId GetColliderBody(ColliderId id) const;

    // Query colliders (bullets) -------------------------------------------------------------
    ColliderId CreateQueryCollider(const QueryColliderDef& def);
    bool ReshapeQueryCollider(ColliderId id, const QueryColliderDef& def);
    bool IsQueryCollider(ColliderId id) const;
    /// Teleport: the next step checks only the new place.
    void SetQueryPose(ColliderId id, Vec2 position, float angleDegrees);
    /// The next step sweeps from the current position to target (no tunnelling).
    void MoveQuery(ColliderId id, Vec2 target);
    /// Where the collider stands after the last step or teleport (a pending move not included).
    Vec2 GetQueryPosition(ColliderId id) const;

    // Both kinds of collider -----------------------------------------------------------------
    void DestroyCollider(ColliderId id);
    bool IsValid(ColliderId id) const;
    /// A disabled collider touches nothing, gets no events and is invisible to queries.
    void SetColliderEnabled(ColliderId id, bool enabled);
    bool IsColliderEnabled(ColliderId id) const;
    void SetColliderTrigger(ColliderId id, bool isTrigger);
    bool IsColliderTrigger(ColliderId id) const;
    /// Two colliders touch only if each one's mask has the other's layer.
    void SetColliderLayer(ColliderId id, uint8_t layer, uint32_t mask);
    uint8_t GetColliderLayer(ColliderId id) const;
    uint32_t GetColliderMask(ColliderId id) const;
    uint64_t GetColliderUserData(ColliderId id) const;
    void SetColliderUserData(ColliderId id, uint64_t userData);

    // Queries ------------------------------------------------------------------------------
    /// Closest solid collider on layers in layerMask along the ray (triggers skipped). A ray
    /// that starts inside a collider does not see that collider.
    bool RayCast(Vec2 origin, Vec2 direction, float length, uint32_t layerMask, RayHit& hit) const;
    /// Every solid collider on the ray, nearest first; returns how many were written (at most
    /// out.size(), the nearest ones).
    int RayCastAll(Vec2 origin, Vec2 direction, float length, uint32_t layerMask, std::span<RayHit> out) const;
    /// Colliders on bodies overlapping the shape, written to out; returns how many were written.
    /// Query colliders are not seen by ray casts or overlaps.
    int OverlapBox(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask, std::span<ColliderRef> out,
                   bool includeTriggers = false) const;
    int OverlapCircle(Vec2 center, float radius, uint32_t layerMask, std::span<ColliderRef> out,
                      bool includeTriggers = false) const;

    int BodyCount() const;
    int ColliderCount() const;  // both kinds
    int QueryColliderCount() const;

private:
    /// A world that has emptied starts its next body as a new one would: the broadphase and the
    /// body and contact lists of a used world remember their history, and the order they give
    /// contacts would make the same game play differently.
    void StartAfreshIfEmpty();

    std::unique_ptr<physics_detail::PhysicsState> m_state;
    bool m_bUsed = false;  // something was made since the state was new
};

}  // namespace eng
