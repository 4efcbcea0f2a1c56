#pragma once
// The physics service of the world: owns the Box2D adapter, keeps bodies and colliders in step
// with game objects and hands contacts to components.
//
// Each fixed step (after the components' OnFixedStep):
//   1. bodies not moved by physics (static, kinematic) follow transforms that moved; dynamic
//      bodies whose transform the game moved are teleported there; query colliders (bullets)
//      take their transform as the end of this step's sweep;
//   2. Box2D steps (see PhysicsWorld.h), then query colliders sweep;
//   3. dynamic bodies write position (and rotation unless fixed) back to their transforms;
//   4. buffered events go to every component of both objects: OnContactEnter / Stay / Exit for
//      solid pairs, OnTriggerEnter / Stay / Exit when either side is a trigger. Contact::normal
//      points from the receiving object toward the other. Handlers may destroy objects and
//      switch colliders freely; an object that is gone or inactive hears nothing more.
//
// Layers: an object's layer (0..31) is its colliders' layer; two colliders touch only if the
// layer matrix lets their layers collide (all pairs do by default).
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "Engine/Core/EngineSystem.h"
#include "Engine/Core/Entity.h"
#include "Engine/Physics/PhysicsLinks.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace eng {

class World;
class GameObject;
class Component;
class Collider;
class Rigidbody;
class QueryCollider;

struct RaycastHit {
    GameObject* object = nullptr;
    Collider* collider = nullptr;
    Vec2 point{};
    Vec2 normal{};       // surface normal, facing the ray
    float distance = 0;  // from the origin, world units
};

class PhysicsSystem final : public EngineSystem, public PhysicsLinks, private ContactListener, private FlyOnFilter {
public:
    /// Adds itself to `world` when given (and removes itself again when destroyed).
    explicit PhysicsSystem(World* world = nullptr, const WorldDef& def = {});
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    /// The live physics system (the one made last), or null.
    static PhysicsSystem* Current();

    PhysicsWorld& Physics() override { return m_physics; }
    const PhysicsWorld& Physics() const override { return m_physics; }
    void OnFixedStep(float dt) override;
    /// Lands the jumps of query colliders activated this frame where the game placed them.
    void OnFrameEnd() override;

    // Layers ------------------------------------------------------------------------------
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;
    /// Layers that a collider on `layer` touches.
    uint32_t LayerMask(int layer) const override;

    // Fly-on --------------------------------------------------------------------------------
    /// Asked inside the step (world locked: read only) for every touching solid pair of body
    /// colliders, with the two collider components; true lets the pair pass through this step
    /// while its events still arrive. Query colliders never push, so they are not asked.
    using FlyOnCallback = std::function<bool(Component* a, Component* b)>;
    void SetFlyOnCallback(FlyOnCallback callback) { m_flyOn = std::move(callback); }

    // Queries (body colliders only; triggers skipped by ray casts) ---------------------------
    bool RayCast(Vec2 origin, Vec2 direction, float length, uint32_t layerMask, RaycastHit& hit) const;
    /// Nearest first, at most out.size() hits; returns how many were written.
    int RayCastAll(Vec2 origin, Vec2 direction, float length, uint32_t layerMask, std::span<RaycastHit> out) const;
    /// Colliders overlapping the shape; returns how many were written (at most out.size()).
    int OverlapCircle(Vec2 center, float radius, uint32_t layerMask, std::span<Collider*> out,
                      bool includeTriggers = false) const;
    int OverlapBox(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask, std::span<Collider*> out,
                   bool includeTriggers = false) const;

    void SetGravity(Vec2 unitsPerSecondSquared) { m_physics.SetGravity(unitsPerSecondSquared); }

    // Used by the physics components ---------------------------------------------------------
    // (the physics components reach these through PhysicsLinks)
    void AttachCollider(Collider& c) override;
    void DetachCollider(Collider& c) override;
    void AttachRigidbody(Rigidbody& rb) override;
    void DetachRigidbody(Rigidbody& rb) override;
    void AttachQuery(QueryCollider& q) override;
    void DetachQuery(QueryCollider& q) override;
    void RefreshActive(GameObject& o) override;
    void EnableReused(GameObject& o) override;
    void ApplyRigidbody(Rigidbody& rb) override;

private:
    struct BodyLink {
        GameObject* object = nullptr;
        BodyId body;
        Rigidbody* rigidbody = nullptr;
        int colliders = 0;
        int layer = 0;
        Vec2 syncedPosition{};
        float syncedAngle = 0;
        bool movedByTransform = false;  // this step's pose came from the transform
    };

    void OnContactEvent(const ContactEvent& e) override;
    bool FliesOn(const ColliderRef& a, const ColliderRef& b) override;
    BodyLink* LinkOf(BodyId body);
    BodyId EnsureBody(GameObject& o);
    void ReleaseIfUnused(BodyId body);
    void SyncBeforeStep();
    void SyncAfterStep();
    void Relayer(GameObject& o, int layer);
    void RelayerAll();
    static Component* ComponentFrom(uint64_t userData);

    World* m_world = nullptr;
    PhysicsWorld m_physics;
    std::vector<BodyLink> m_links;          // index kept in each body's user data
    std::vector<QueryCollider*> m_queries;  // removed in their OnDestroy
    std::array<uint32_t, kPhysicsLayerCount> m_layerMasks{};
    FlyOnCallback m_flyOn;
    std::vector<EntityId> m_receivers;  // scratch for dispatch
    std::vector<Collider*> m_scratchColliders;
    mutable std::vector<ColliderRef> m_overlapScratch;
    mutable std::vector<RayHit> m_rayScratch;
};

}  // namespace eng
