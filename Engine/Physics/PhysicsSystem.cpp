/*
 * Keeps Box2D bodies and game objects in step and passes contacts on to components. One BodyLink
 * per body ties it to its object; the body's user data holds the link's index in m_links, so code
 * that moves a link must rewrite that index. A fixed step pushes moved transforms in, simulates,
 * writes poses back and only then dispatches events, so handlers see transforms that match the
 * finished step. Colliders carry entity ids instead of pointers, and events and queries look them
 * up again, so a destroyed component reads as null. Components enter and leave through the Attach
 * and Detach pairs, which share a body per object.
 */
#include "Engine/Physics/PhysicsSystem.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/HandlerFault.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/QueryCollider.h"
#include "Engine/Physics/Rigidbody.h"

namespace eng {
namespace {

PhysicsSystem* g_current = nullptr;

// Kinematic bodies that follow their transform further than this in one step are teleported:
// Box2D caps a body's travel per step, and a room-sized jump is a teleport, not a push.
constexpr float kMaxFollowMetres = 1.5f;

// Inverse of PhysicsLinks::UserDataOf: the low half is the index, the high half the generation.
// 0x0000000200000005 gives index 5, generation 2.
EntityId UnpackEntity(uint64_t v) { return EntityId{uint32_t(v), uint32_t(v >> 32)}; }

// The angle difference is wrapped before it is compared, so 180 and -180 degrees count as the same
// pose: their difference of 360 has remainder 0. Without this a full turn would look like a move
// made by the game.
bool SamePose(Vec2 a, float angleA, Vec2 b, float angleB) {
    return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f &&
           std::fabs(std::remainder(angleA - angleB, 360.0f)) < 1e-4f;
}

// Reports a throwing handler under its component and hook name and carries on, so the remaining
// receivers of the event still get their call.
template <class Fn>
void Guarded(const char* hook, Component* c, Fn&& fn) {
    try {
        fn();
    } catch (...) {
        HandlerFault::Report(HandlerFault::HookName(*c, hook));
    }
}

}  // namespace

PhysicsSystem::PhysicsSystem(World* world, const WorldDef& def) : m_world(world), m_physics(def) {
    // Every layer touches every other until SetLayerCollision clears bits.
    m_layerMasks.fill(kAllLayers);
    m_links.reserve(def.bodyCapacity);
    m_queries.reserve(def.queryColliderCapacity);
    m_receivers.reserve(64);
    m_scratchColliders.reserve(16);
    // The scratch sizes also cap the queries: at most 256 overlaps and 64 ray hits come back,
    // however large the caller's span is.
    m_overlapScratch.resize(256);
    m_rayScratch.resize(64);
    m_physics.SetContactListener(this);
    m_physics.SetFlyOnFilter(this);
    g_current = this;
    SetCurrent(this);
    if (m_world) m_world->AddSystem(this);
}

PhysicsSystem::~PhysicsSystem() {
    // EngineSystem's destructor leaves the world, if the world is still there.
    if (g_current == this) {
        // Only the current system clears the pointers. If A is made, then B, destroying A leaves B
        // current; destroying B leaves none, as A is not put back.
        g_current = nullptr;
        SetCurrent(nullptr);
    }
}

PhysicsSystem* PhysicsSystem::Current() { return g_current; }

// ---- step ----------------------------------------------------------------------------------

void PhysicsSystem::OnFixedStep(float dt) {
    SyncBeforeStep();
    m_physics.Simulate(dt);
    SyncAfterStep();
    m_physics.DispatchEvents();
}

// A query collider switched on during the frame gets its pose here, after the game has placed it.
// The next step's sweep then starts from that place and not from where the collider was last used.
void PhysicsSystem::OnFrameEnd() {
    for (QueryCollider* q : m_queries) {
        if (!q->m_teleport || !q->IsActiveAndEnabled()) continue;
        const Transform& t = q->gameObject()->transform();
        m_physics.SetQueryPose(q->m_collider, t.Position().xy(), t.RotationZ());
        q->m_teleport = false;
    }
}

// Pushes game-side changes into the physics world. Inactive objects are skipped with their synced
// pose left as it was, so a move made while inactive is noticed in the first step after they are
// active again.
void PhysicsSystem::SyncBeforeStep() {
    for (BodyLink& link : m_links) {
        GameObject& o = *link.object;
        link.movedByTransform = false;
        if (!o.ActiveInHierarchy()) continue;
        // Compares with the raw layer that Relayer stored, so a body's object on layer 40 is
        // warned about and put on layer 0 once, not in every step.
        if (o.layer != link.layer) Relayer(o, LayerOf(o));
        Vec2 pos = o.transform().Position().xy();
        float angle = o.transform().RotationZ();
        if (SamePose(pos, angle, link.syncedPosition, link.syncedAngle)) continue;
        // Tells SyncAfterStep to leave this transform alone for the step, since the game's pose
        // wins over the simulated one.
        link.movedByTransform = true;
        link.syncedPosition = pos;
        link.syncedAngle = angle;
        BodyType type = m_physics.GetBodyType(link.body);
        // A static body becomes kinematic at its first move and stays so; objects that never move
        // keep the static type. With a Rigidbody present its chosen type is respected, and a
        // static one is teleported below.
        if (type == BodyType::Static && !link.rigidbody) {
            // A collider-only object that moves (door panel, trigger on a moving object).
            m_physics.SetBodyType(link.body, BodyType::Kinematic);
            type = BodyType::Kinematic;
        }
        // The limit is in metres while positions are in world units. At 0.5 metres per unit a move
        // of 3 units is 1.5 metres and is still followed with a velocity; anything longer is
        // teleported. Dynamic bodies moved by the game are teleported whatever the distance.
        if (type == BodyType::Kinematic &&
            Vec2::Distance(pos, m_physics.GetPosition(link.body)) * m_physics.MetresPerUnit() <= kMaxFollowMetres) {
            m_physics.MoveTo(link.body, pos, angle);
        } else {
            m_physics.SetTransform(link.body, pos, angle);
        }
    }
    for (QueryCollider* q : m_queries) {
        if (!q->IsActiveAndEnabled()) continue;
        GameObject& o = *q->gameObject();
        if (o.layer != q->m_layer) {
            q->m_layer = LayerOf(o);
            m_physics.SetColliderLayer(q->m_collider, uint8_t(q->m_layer), LayerMask(q->m_layer));
        }
        Vec2 pos = o.transform().Position().xy();
        // A teleport places the collider without a sweep, so it hits nothing between its old place
        // and the new one. Otherwise the position becomes the end of this step's sweep.
        if (q->m_teleport) {
            m_physics.SetQueryPose(q->m_collider, pos, o.transform().RotationZ());
            q->m_teleport = false;
        } else {
            m_physics.MoveQuery(q->m_collider, pos);
        }
    }
}

// Writes simulated poses back to transforms. Bodies without a Rigidbody follow their transform, so
// they have nothing to write, and sleeping bodies have not moved.
void PhysicsSystem::SyncAfterStep() {
    for (BodyLink& link : m_links) {
        GameObject& o = *link.object;
        if (!o.ActiveInHierarchy() || !link.rigidbody || link.movedByTransform) continue;
        BodyType type = m_physics.GetBodyType(link.body);
        if (type == BodyType::Static || !m_physics.IsAwake(link.body)) continue;
        Transform& t = o.transform();
        t.SetPosition(m_physics.GetPosition(link.body));
        if (!link.rigidbody->fixedRotation) t.SetRotationZ(m_physics.GetAngle(link.body));
        // Read back from the transform, not from the body: the next SyncBeforeStep compares
        // against what the transform returns, so a rounding difference on the way through it
        // cannot pass for a move by the game.
        link.syncedPosition = t.Position().xy();
        link.syncedAngle = t.RotationZ();
    }
}

// ---- events --------------------------------------------------------------------------------

Component* PhysicsSystem::ComponentFrom(uint64_t userData) {
    // The cast relies on collider user data being made from a component's id, as UserDataOf does.
    // A stale id finds nothing and gives null.
    return static_cast<Component*>(EntityRegistry::Lookup(UnpackEntity(userData)));
}

// Delivers one buffered event to the components of the self object. Events wait until after the
// step, and earlier handlers may have destroyed either side, so both are looked up first and the
// event is dropped if one is gone. Only self must be active: an exit still arrives when the other
// object was switched off.
void PhysicsSystem::OnContactEvent(const ContactEvent& e) {
    Component* self = ComponentFrom(e.self.userData);
    Component* other = ComponentFrom(e.other.userData);
    if (!self || !other) return;
    GameObject* selfObject = self->gameObject();
    GameObject* otherObject = other->gameObject();
    if (!selfObject || !otherObject || selfObject->IsDestroying() || !selfObject->ActiveInHierarchy()) return;
    // Touching pairs report a stay every step, and most components do not listen: those known
    // not to are left out (and with none left, so is the whole event).
    const uint8_t lacked = e.kind == ContactKind::Stay          ? Component::kLacksContactStay
                           : e.kind == ContactKind::TriggerStay ? Component::kLacksTriggerStay
                                                                : 0;
    // Collects ids, not pointers, because a handler may change the component list during the walk
    // below. For enter and exit events lacked is 0, so all components are taken.
    m_receivers.clear();
    for (const auto& c : selfObject->Components())
        if (!lacked || !c->Lacks(Component::LackedHook(lacked))) m_receivers.push_back(c->Id());
    if (m_receivers.empty()) return;
    Contact contact;
    contact.other = otherObject;
    contact.otherCollider = other;
    contact.thisCollider = self;
    contact.point = e.point;
    contact.normal = e.normal;
    // Handlers may add or destroy components: walk the snapshot of ids, re-checked one by one.
    const EntityId otherId = other->Id();
    for (EntityId id : m_receivers) {
        auto* c = static_cast<Component*>(EntityRegistry::Lookup(id));
        if (!c) continue;
        // The contact holds plain pointers to the other side, so delivery stops as soon as a
        // handler has destroyed that component. It also stops when a handler switches the
        // receiving object off.
        if (!EntityRegistry::Lookup(otherId) || !selfObject->ActiveInHierarchy()) break;
        switch (e.kind) {
            case ContactKind::Enter: Guarded("OnContactEnter", c, [&] { c->OnContactEnter(contact); }); break;
            case ContactKind::Stay: Guarded("OnContactStay", c, [&] { c->OnContactStay(contact); }); break;
            case ContactKind::Exit: Guarded("OnContactExit", c, [&] { c->OnContactExit(contact); }); break;
            case ContactKind::TriggerEnter: Guarded("OnTriggerEnter", c, [&] { c->OnTriggerEnter(contact); }); break;
            case ContactKind::TriggerStay: Guarded("OnTriggerStay", c, [&] { c->OnTriggerStay(contact); }); break;
            case ContactKind::TriggerExit: Guarded("OnTriggerExit", c, [&] { c->OnTriggerExit(contact); }); break;
        }
    }
}

// Called from inside the solver. With no callback, or when either component no longer exists, the
// pair collides as usual.
bool PhysicsSystem::FliesOn(const ColliderRef& a, const ColliderRef& b) {
    if (!m_flyOn) return false;
    Component* ca = ComponentFrom(a.userData);
    Component* cb = ComponentFrom(b.userData);
    if (!ca || !cb) return false;
    try {
        return m_flyOn(ca, cb);
    } catch (...) {
        // The exception must not unwind through the running step, so it ends here and the pair is
        // treated as solid.
        HandlerFault::Report("Physics: the fly-on callback (the pair collides)");
        return false;
    }
}

// ---- layers --------------------------------------------------------------------------------

void PhysicsSystem::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= kPhysicsLayerCount || b >= kPhysicsLayerCount) {
        Log::Error("Physics: SetLayerCollision(" + std::to_string(a) + ", " + std::to_string(b) +
                   "): layers are 0..31; ignored");
        return;
    }
    // The matrix is kept symmetric by writing both masks: switching off 3 and 5 clears bit 5 in
    // mask 3 and bit 3 in mask 5. For a pair such as 4 and 4 both lines touch the same bit.
    if (collide) {
        m_layerMasks[size_t(a)] |= 1u << b;
        m_layerMasks[size_t(b)] |= 1u << a;
    } else {
        m_layerMasks[size_t(a)] &= ~(1u << b);
        m_layerMasks[size_t(b)] &= ~(1u << a);
    }
    // Existing colliders hold a copy of their layer's mask, so a changed matrix has to be handed
    // to them again.
    RelayerAll();
}

bool PhysicsSystem::GetLayerCollision(int a, int b) const {
    if (a < 0 || b < 0 || a >= kPhysicsLayerCount || b >= kPhysicsLayerCount) return false;
    return (m_layerMasks[size_t(a)] >> b) & 1u;
}

uint32_t PhysicsSystem::LayerMask(int layer) const {
    return layer >= 0 && layer < kPhysicsLayerCount ? m_layerMasks[size_t(layer)] : 0u;
}

void PhysicsSystem::Relayer(GameObject& o, int layer) {
    if (BodyLink* link = LinkOf(EnsureBody(o))) link->layer = o.layer;
    m_scratchColliders.clear();
    o.GetComponents<Collider>(m_scratchColliders);
    for (Collider* c : m_scratchColliders) m_physics.SetColliderLayer(c->m_collider, uint8_t(layer), LayerMask(layer));
}

void PhysicsSystem::RelayerAll() {
    for (size_t i = 0; i < m_links.size(); ++i) Relayer(*m_links[i].object, LayerOf(*m_links[i].object));
    for (QueryCollider* q : m_queries) {
        q->m_layer = LayerOf(*q->gameObject());
        m_physics.SetColliderLayer(q->m_collider, uint8_t(q->m_layer), LayerMask(q->m_layer));
    }
}

// ---- bodies and colliders ------------------------------------------------------------------

PhysicsSystem::BodyLink* PhysicsSystem::LinkOf(BodyId body) {
    if (!m_physics.IsValid(body)) return nullptr;
    uint64_t index = m_physics.GetBodyUserData(body);
    return index < m_links.size() && m_links[index].body == body ? &m_links[index] : nullptr;
}

// Returns the object's one shared body, making it on first need. Any Rigidbody or Collider already
// attached leads to it, so the order in which components attach does not matter. Returns an empty
// id, and adds no link, if the body cannot be made.
BodyId PhysicsSystem::EnsureBody(GameObject& o) {
    for (const auto& c : o.Components()) {
        if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && m_physics.IsValid(rb->m_body)) return rb->m_body;
        if (auto* col = dynamic_cast<Collider*>(c.get()); col && m_physics.IsValid(col->m_body)) return col->m_body;
    }
    Rigidbody* rb = o.GetComponent<Rigidbody>();
    BodyDef def;
    def.type = rb ? rb->bodyType : BodyType::Static;
    def.position = o.transform().Position().xy();
    def.angleDegrees = o.transform().RotationZ();
    // The body follows the object's active state; each collider has its own switch, which follows
    // its component.
    def.enabled = o.ActiveInHierarchy() && !o.IsDestroying();
    // The index the new link will get from the push_back below; nothing may add or remove links in
    // between.
    def.userData = m_links.size();
    if (rb) {
        def.gravityScale = rb->gravityScale;
        def.fixedRotation = rb->fixedRotation;
        def.continuous = rb->bullet;
        def.linearDamping = rb->linearDamping;
        def.angularDamping = rb->angularDamping;
        def.allowSleep = rb->allowSleep;
    }
    BodyId body = m_physics.CreateBody(def);
    if (!body) return {};
    BodyLink link;
    link.object = &o;
    link.body = body;
    link.layer = o.layer;
    link.syncedPosition = def.position;
    link.syncedAngle = def.angleDegrees;
    m_links.push_back(link);
    return body;
}

// Destroys the body once neither a collider nor a Rigidbody holds it. Does nothing for an empty or
// stale id.
void PhysicsSystem::ReleaseIfUnused(BodyId body) {
    BodyLink* link = LinkOf(body);
    if (!link || link->colliders > 0 || link->rigidbody) return;
    size_t index = size_t(link - m_links.data());
    m_physics.DestroyBody(body);
    // The last link fills the gap, and its body must learn the new index. Removing link 0 of 3
    // moves link 2 to place 0 and changes that body's user data from 2 to 0; otherwise LinkOf
    // would no longer find it.
    if (index + 1 != m_links.size()) {
        m_links[index] = m_links.back();
        m_physics.SetBodyUserData(m_links[index].body, index);
    }
    m_links.pop_back();
}

void PhysicsSystem::AttachCollider(Collider& c) {
    GameObject& o = *c.gameObject();
    c.m_body = EnsureBody(o);
    BodyLink* link = LinkOf(c.m_body);
    if (!link) return;
    ColliderDef def = c.MakeDef(*this);
    def.enabled = c.IsActiveAndEnabled();
    c.m_collider = m_physics.CreateCollider(c.m_body, def);
    if (!c.m_collider) Log::Error("Physics: a collider on '" + o.Path() + "' has a bad shape and touches nothing");
    // Counted even when the shape was refused, because DetachCollider lowers the count for any
    // component with a linked body.
    ++link->colliders;
}

// The collider goes before its body, and the count drops before ReleaseIfUnused reads it. The last
// holder to leave takes the body with it.
void PhysicsSystem::DetachCollider(Collider& c) {
    m_physics.DestroyCollider(c.m_collider);
    c.m_collider = {};
    if (BodyLink* link = LinkOf(c.m_body)) --link->colliders;
    ReleaseIfUnused(c.m_body);
    c.m_body = {};
}

void PhysicsSystem::AttachRigidbody(Rigidbody& rb) {
    rb.m_body = EnsureBody(*rb.gameObject());
    BodyLink* link = LinkOf(rb.m_body);
    if (!link) return;
    if (link->rigidbody && link->rigidbody != &rb)
        Log::Warning("Physics: '" + rb.gameObject()->Path() + "' has two Rigidbody components; the last one rules");
    link->rigidbody = &rb;
    // EnsureBody may have returned a static body that a collider made earlier, so the Rigidbody's
    // settings are applied to it now.
    ApplyRigidbody(rb);
}

void PhysicsSystem::DetachRigidbody(Rigidbody& rb) {
    BodyLink* link = LinkOf(rb.m_body);
    // With two Rigidbody components only the ruling one resets the body; detaching the other
    // leaves the settings in force.
    if (link && link->rigidbody == &rb) {
        link->rigidbody = nullptr;
        // The colliders stay, on a plain body that follows the transform.
        m_physics.SetBodyType(rb.m_body, BodyType::Static);
        m_physics.SetVelocity(rb.m_body, {});
    }
    ReleaseIfUnused(rb.m_body);
    rb.m_body = {};
}

void PhysicsSystem::ApplyRigidbody(Rigidbody& rb) {
    // Settings that have no setter on the adapter go through a rebuild of the body definition.
    if (!m_physics.IsValid(rb.m_body)) return;
    m_physics.SetBodyType(rb.m_body, rb.bodyType);
    m_physics.SetBodyGravityScale(rb.m_body, rb.gravityScale);
    m_physics.SetBodyFixedRotation(rb.m_body, rb.fixedRotation);
    m_physics.SetBodyContinuous(rb.m_body, rb.bullet);
    m_physics.SetBodyDamping(rb.m_body, rb.linearDamping, rb.angularDamping);
}

void PhysicsSystem::AttachQuery(QueryCollider& q) {
    GameObject& o = *q.gameObject();
    q.m_layer = LayerOf(o);
    QueryColliderDef def = q.MakeDef(*this);
    def.enabled = q.IsActiveAndEnabled();
    q.m_collider = m_physics.CreateQueryCollider(def);
    if (!q.m_collider) {
        Log::Error("Physics: QueryCollider on '" + o.Path() + "' has a bad shape and touches nothing");
        // A refused collider never enters m_queries, so the sync loops there deal only with
        // colliders that were created.
        return;
    }
    q.m_teleport = false;  // made where it stands
    m_queries.push_back(&q);
}

void PhysicsSystem::DetachQuery(QueryCollider& q) {
    m_physics.DestroyCollider(q.m_collider);
    q.m_collider = {};
    // Swap removal: the order of m_queries is not kept. A component that was never listed is
    // simply not found.
    for (size_t i = 0; i < m_queries.size(); ++i)
        if (m_queries[i] == &q) {
            m_queries[i] = m_queries.back();
            m_queries.pop_back();
            break;
        }
}

// Brings the switches in line with the current active state. Disabling a Rigidbody component alone
// does not stop its body, since live depends on the object only.
void PhysicsSystem::RefreshActive(GameObject& o) {
    bool live = o.ActiveInHierarchy() && !o.IsDestroying();
    for (const auto& c : o.Components()) {
        if (auto* col = dynamic_cast<Collider*>(c.get())) {
            m_physics.SetColliderEnabled(col->m_collider, col->IsActiveAndEnabled());
            m_physics.SetBodyEnabled(col->m_body, live);
        } else if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) {
            m_physics.SetBodyEnabled(rb->m_body, live);
        } else if (auto* q = dynamic_cast<QueryCollider*>(c.get())) {
            bool on = q->IsActiveAndEnabled();
            // Must be read before the switch below. A collider going from off to on jumps to its
            // transform, where a sweep would run from its old place and hit things on the way; one
            // that was already on keeps sweeping.
            if (on && !m_physics.IsColliderEnabled(q->m_collider)) q->m_teleport = true;
            m_physics.SetColliderEnabled(q->m_collider, on);
        }
    }
}

void PhysicsSystem::EnableReused(GameObject& o) {
    bool remake = false;
    for (const auto& c : o.Components()) {
        // The exchange clears the flag as it reads it, and |= does not short-circuit, so one
        // marked component triggers the remake and no mark survives for a later enable.
        if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) remake |= std::exchange(rb->m_remakeBody, false);
        else if (auto* col = dynamic_cast<Collider*>(c.get())) remake |= std::exchange(col->m_remakeBody, false);
    }
    if (remake) {
        // Taken apart in the order a destroy takes it, put together in the order a build does.
        for (const auto& c : o.Components()) {
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) DetachRigidbody(*rb);
            else if (auto* col = dynamic_cast<Collider*>(c.get())) DetachCollider(*col);
        }
        // Starts only after everything is detached. The old body dies with its last holder, so the
        // first attach here makes a new one; mixing the two loops would let EnsureBody find the
        // old body again.
        for (const auto& c : o.Components()) {
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) AttachRigidbody(*rb);
            else if (auto* col = dynamic_cast<Collider*>(c.get())) AttachCollider(*col);
        }
    }
    RefreshActive(o);
}

// ---- queries -------------------------------------------------------------------------------

bool PhysicsSystem::RayCast(Vec2 origin, Vec2 direction, float length, uint32_t layerMask, RaycastHit& hit) const {
    RayHit h;
    if (!m_physics.RayCast(origin, direction, length, layerMask, h)) return false;
    auto* c = dynamic_cast<Collider*>(ComponentFrom(h.collider.userData));
    // A hit whose component is gone, or is not a Collider, counts as a miss; hit is written only
    // on success.
    if (!c) return false;
    hit = {c->gameObject(), c, h.point, h.normal, h.distance};
    return true;
}

int PhysicsSystem::RayCastAll(Vec2 origin, Vec2 direction, float length, uint32_t layerMask,
                              std::span<RaycastHit> out) const {
    // Bounded by both the caller's span and the scratch buffer: a span of 100 gets at most 64
    // hits.
    size_t room = std::min(out.size(), m_rayScratch.size());
    int n = m_physics.RayCastAll(origin, direction, length, layerMask, std::span<RayHit>(m_rayScratch.data(), room));
    int written = 0;
    // Hits that lead to no live Collider are left out and the rest close up in order, so the
    // result can be smaller than n.
    for (int i = 0; i < n; ++i) {
        const RayHit& h = m_rayScratch[size_t(i)];
        if (auto* c = dynamic_cast<Collider*>(ComponentFrom(h.collider.userData)))
            out[size_t(written++)] = {c->gameObject(), c, h.point, h.normal, h.distance};
    }
    return written;
}

int PhysicsSystem::OverlapCircle(Vec2 center, float radius, uint32_t layerMask, std::span<Collider*> out,
                                 bool includeTriggers) const {
    // Same double bound as RayCastAll, here with 256 entries of scratch. The scratch is shared by
    // the overlap queries, so its contents last only until the next one.
    size_t room = std::min(out.size(), m_overlapScratch.size());
    int n = m_physics.OverlapCircle(center, radius, layerMask, std::span<ColliderRef>(m_overlapScratch.data(), room),
                                    includeTriggers);
    int written = 0;
    for (int i = 0; i < n; ++i)
        if (auto* c = dynamic_cast<Collider*>(ComponentFrom(m_overlapScratch[size_t(i)].userData)))
            out[size_t(written++)] = c;
    return written;
}

int PhysicsSystem::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask, std::span<Collider*> out,
                              bool includeTriggers) const {
    size_t room = std::min(out.size(), m_overlapScratch.size());
    int n = m_physics.OverlapBox(center, size, angleDegrees, layerMask,
                                 std::span<ColliderRef>(m_overlapScratch.data(), room), includeTriggers);
    // Packs the live colliders to the front of out; entries from the returned count onward are
    // left untouched.
    int written = 0;
    for (int i = 0; i < n; ++i)
        if (auto* c = dynamic_cast<Collider*>(ComponentFrom(m_overlapScratch[size_t(i)].userData)))
            out[size_t(written++)] = c;
    return written;
}

}  // namespace eng
