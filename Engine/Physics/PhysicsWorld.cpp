/*
 * Runs a Box2D world behind handles, in world units and degrees, and adds swept colliders that
 * live outside Box2D. Simulate turns pending moves into velocities, steps Box2D, collects the
 * contacts that go on, and then sweeps the query colliders against the fixtures and each other.
 * Contacts found on the way are buffered as pair events; DispatchEvents later hands each one to
 * the listener from both sides, outside the step. Call it after each Simulate, because the next
 * Simulate empties the buffer. One PhysicsState holds the world, the handle pools and the scratch
 * lists, and handles are looked up again at each use, so a stale one finds no record.
 */
#include "Engine/Physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include <box2d/b2_distance.h>
#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

#include "Engine/Core/Log.h"
#include "Engine/Physics/Detail/PhysicsScale.h"
#include "Engine/Physics/Detail/SlotPool.h"

namespace eng::physics_detail {

// A query collider remembers this many touching partners between steps (to tell enter from
// stay); partners beyond it still get events each step, as fresh enters.
constexpr int kMaxQueryTouches = 8;

// Adapter-side state of one body. MoveTo fills the target and sets moved or turned; DriveBodies
// uses them up in the next step. Once driven is set, no code clears it, so the body keeps taking
// its velocity from moves.
struct BodyRec {
    b2Body* body = nullptr;
    bool driven = false;
    bool moved = false;
    bool turned = false;
    b2Vec2 target{0, 0};    // metres
    float targetAngle = 0;  // radians
    uint64_t userData = 0;
};

struct Touch {
    ColliderId other;
};

// One record type serves both kinds of collider, so they share a pool, an id order and the layer
// rules. For a collider on a body the shape lives in the fixture; a query collider has no fixture
// and keeps its shape and pose here.
struct ColliderRec {
    b2Fixture* fixture = nullptr;  // null for a query collider
    BodyId body;
    bool isQuery = false;
    bool enabled = true;
    bool trigger = false;
    uint8_t layer = 0;
    uint32_t mask = kAllLayers;
    uint64_t userData = 0;
    // Query colliders only (world units, radians).
    ShapeType shape = ShapeType::Circle;
    float radius = 0;
    Vec2 halfSize{};
    Vec2 offset{};
    // Where the last step left the collider. MoveQuery leaves it alone, so the next step can sweep
    // from here to target.
    Vec2 position{};
    Vec2 target{};
    float angle = 0;
    // Set by MoveQuery and cleared by the step or by SetQueryPose; while it is false, target is
    // not read.
    bool moving = false;
    // Partners hit in the last step, valid up to touchCount. FinishQuery compares the new hits
    // with this list and then rewrites it.
    std::array<Touch, kMaxQueryTouches> touching{};
    uint8_t touchCount = 0;
};

/// One buffered pair; normal points from a toward b.
struct PairEvent {
    ContactKind kind;
    ColliderId a, b;
    Vec2 point, normal;
};

/// What a query collider touched this step (self is a query collider).
struct QueryHit {
    // Good within one StepQueries only, since destroying a query collider moves the last list
    // entry into the freed position.
    uint32_t selfSlot;  // position in the dense query list
    ColliderId self, other;
    bool trigger;
    float fraction;  // along the step's sweep, for nearest-first order
    Vec2 point, normal;
};

/// Swept bounds of one query collider for this step (world units).
struct QuerySweep {
    // The box encloses the bounding circle at both ends of the move, whatever the shape's
    // rotation. The slot travels along because QueryAgainstQueries sorts the sweeps and so loses
    // the list order.
    float minX, maxX, minY, maxY;
    Vec2 from, to;  // shape centres
    float boundRadius;
    uint32_t slot;
};

// Masking with 31 keeps the shift inside the 32-bit word, where a shift by 32 or more is
// undefined. Layer 5 gives 0x20; layer 33 wraps to layer 1 and gives 0x2.
inline uint32_t LayerBit(uint8_t layer) { return 1u << (layer & 31u); }

struct PhysicsState;

// Box2D's way back into the adapter during a step. The world is locked while contacts are
// reported, so Begin and End only buffer events, and the listener hears of them in Dispatch, where
// bodies may be created and destroyed.
class Callbacks final : public b2ContactListener, public b2ContactFilter {
public:
    explicit Callbacks(PhysicsState& s) : m_s(s) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

private:
    PhysicsState& m_s;
};

// Everything the adapter owns. The scale is built ahead of the world because the constructor body
// already needs it to convert gravity; a metresPerUnit that is zero, negative or not a number
// falls back to 10.
struct PhysicsState {
    explicit PhysicsState(const WorldDef& d)
        : def(d), scale(d.metresPerUnit > 0 ? d.metresPerUnit : 10.0f), world(b2Vec2(0, 0)), callbacks(*this) {
        world.SetGravity(scale.ToB2(def.gravity));
        world.SetContactListener(&callbacks);
        world.SetContactFilter(&callbacks);
        bodies.Reserve(def.bodyCapacity);
        // Colliders on bodies and query colliders share this pool, hence the sum of both
        // capacities.
        colliders.Reserve(def.colliderCapacity + def.queryColliderCapacity);
        queries.reserve(def.queryColliderCapacity);
        events.reserve(def.eventCapacity);
        begun.reserve(def.eventCapacity);
        // Room for four hits per query collider on average. A touching pair of query colliders
        // takes two entries, one for each side.
        queryHits.reserve(def.queryColliderCapacity * 4);
        sweeps.reserve(def.queryColliderCapacity);
        candidates.reserve(256);
        rayHits.reserve(256);
    }

    /// A new Box2D world in place of an empty one (no body left): its broadphase, body and
    /// contact lists start without history, and the handle pools hand out ids ordered as new
    /// pools would (which of two touching bullets reports the pair goes by that order); old
    /// handles stay dead.
    void RenewEmptyWorld() {
        bodies.StartOver();
        colliders.StartOver();
        // The world is destroyed and rebuilt at the same address, so the member stays in place. A
        // new b2World knows neither gravity, listener nor filter; without the calls below it would
        // run with Box2D's default filtering and report no contacts.
        world.~b2World();
        new (&world) b2World(b2Vec2(0, 0));
        world.SetGravity(scale.ToB2(def.gravity));
        world.SetContactListener(&callbacks);
        world.SetContactFilter(&callbacks);
        events.clear();
        // These point to contacts of the world that was just destroyed.
        begun.clear();
    }

    WorldDef def;
    PhysicsScale scale;
    b2World world;
    Callbacks callbacks;
    SlotPool<BodyRec, BodyId> bodies;
    SlotPool<ColliderRec, ColliderId> colliders;
    // A position in this list is the "slot" that sweeps and hits refer to.
    std::vector<ColliderId> queries;  // dense list of live query colliders
    std::vector<PairEvent> events;
    std::vector<b2Contact*> begun;  // contacts that began this step (no stay for them)
    std::vector<QueryHit> queryHits;
    std::vector<QuerySweep> sweeps;
    // Scratch list shared by the query collider sweep and the overlap calls. Each use clears it
    // first, so one use must be finished before the next begins.
    std::vector<b2Fixture*> candidates;
    std::vector<RayHit> rayHits;
    // Both pointers are borrowed and never deleted here. Their objects must outlive their use, or
    // be replaced by null first.
    ContactListener* listener = nullptr;
    FlyOnFilter* flyOn = nullptr;
    // True only while Box2D's Step runs. It lets EndContact tell a real separation from a contact
    // that ends because something was destroyed between steps.
    bool inStep = false;

    // Reads back the packed id that CreateCollider and ReshapeCollider store in the fixture. The
    // cast only opens the way to the accessor; nothing is written.
    static ColliderId IdOf(const b2Fixture* f) {
        return ColliderId::FromPacked(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    }
    ColliderRec* Rec(const b2Fixture* f) { return colliders.Get(IdOf(f)); }

    /// Takes part in contacts and queries right now.
    bool Live(const ColliderRec& r) const { return r.enabled && (!r.fixture || r.fixture->GetBody()->IsEnabled()); }
    // Both sides must accept each other. With a on layer 1 and mask 0x4, and b on layer 2 and mask
    // 0x2, both tests pass; set b's mask to 0 and the pair is gone, whatever a allows.
    static bool Agree(const ColliderRec& a, const ColliderRec& b) {
        return (a.mask & LayerBit(b.layer)) && (b.mask & LayerBit(a.layer));
    }
    ColliderRef RefOf(ColliderId id) const {
        const ColliderRec* r = colliders.Get(id);
        return r ? ColliderRef{id, r->body, r->userData} : ColliderRef{};
    }
    // Guard for calls that change the world's structure, which Box2D forbids during a step. True
    // means the caller must give up; the error is already logged.
    bool Locked(const char* what) const {
        if (!world.IsLocked()) return false;
        Log::Error(std::string("Physics: ") + what + " inside the physics step is not allowed; ignored");
        return true;
    }

    /// Point and normal (a toward b) of a Box2D contact, in world units.
    void ContactGeometry(b2Contact* c, Vec2& point, Vec2& normal) {
        // Sensors never get a manifold, and a contact that no longer touches has no points left,
        // so reading points[0] would give nothing useful. The bounds stand in for it.
        if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor() ||
            c->GetManifold()->pointCount == 0) {
            BoundsGeometry(c->GetFixtureA(), c->GetFixtureB(), point, normal);
            return;
        }
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        point = scale.FromB2(wm.points[0]);
        // A direction has no length to convert, so the normal is copied without the metre scale.
        normal = PhysicsScale::Plain(wm.normal);
    }
    // Estimates a contact from the centres of the two fixtures' bounds. Centres at (0,0) and (4,0)
    // metres give the midpoint (2,0), which is (0.2,0) units at 10 metres per unit, and the normal
    // (1,0). Child 0 is enough because circles and polygons have just one child.
    void BoundsGeometry(const b2Fixture* a, const b2Fixture* b, Vec2& point, Vec2& normal) {
        b2Vec2 ca = a->GetAABB(0).GetCenter(), cb = b->GetAABB(0).GetCenter();
        point = scale.FromB2(0.5f * (ca + cb));
        normal = PhysicsScale::Plain(cb - ca).Normalized();
    }

    void Push(ContactKind kind, ColliderId a, ColliderId b, Vec2 point, Vec2 normal) {
        events.push_back({kind, a, b, point, normal});
    }

    void DriveBodies(float dt);
    void GatherStays();
    void StepQueries();
    void QueryAgainstTree(uint32_t slot, const QuerySweep& sw);
    void QueryAgainstQueries();
    void FinishQuery(uint32_t slot, size_t hitsBegin, size_t hitsEnd);
    void Dispatch();
    void Refilter(ColliderRec& r) {
        if (r.fixture) r.fixture->Refilter();
    }
    bool MakeQueryShape(const ColliderRec& r, b2CircleShape& circle, b2PolygonShape& box, const b2Shape*& out) const;
};

// Replaces Box2D's own category, mask and group test, so the fixtures' filter data has no say.
// Box2D asks when a pair forms and again after a Refilter, which is why a change of layer, mask or
// enabled flag has to call Refilter to reach existing contacts.
bool Callbacks::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const ColliderRec* ra = m_s.Rec(a);
    const ColliderRec* rb = m_s.Rec(b);
    return ra && rb && ra->enabled && rb->enabled && PhysicsState::Agree(*ra, *rb);
}

// Box2D has updated the manifold by the time it calls this, so a solid pair already has its real
// contact point and normal.
void Callbacks::BeginContact(b2Contact* c) {
    ColliderId a = PhysicsState::IdOf(c->GetFixtureA()), b = PhysicsState::IdOf(c->GetFixtureB());
    const ColliderRec* ra = m_s.colliders.Get(a);
    const ColliderRec* rb = m_s.colliders.Get(b);
    if (!ra || !rb || !ra->enabled || !rb->enabled) return;
    Vec2 point, normal;
    m_s.ContactGeometry(c, point, normal);
    bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    m_s.Push(trigger ? ContactKind::TriggerEnter : ContactKind::Enter, a, b, point, normal);
    // The address is only a key: GatherStays looks it up and does not follow it from this list.
    // Without the entry, a new pair would get both an enter and a stay in the same step.
    m_s.begun.push_back(c);
}

// Reports the end of a pair that separated during the step, or whose layers stopped agreeing. A
// pair with a disabled collider ends silently.
void Callbacks::EndContact(b2Contact* c) {
    // Outside the step Box2D ends contacts because something was destroyed or disabled: no exit.
    if (!m_s.inStep) return;
    ColliderId a = PhysicsState::IdOf(c->GetFixtureA()), b = PhysicsState::IdOf(c->GetFixtureB());
    const ColliderRec* ra = m_s.colliders.Get(a);
    const ColliderRec* rb = m_s.colliders.Get(b);
    if (!ra || !rb || !ra->enabled || !rb->enabled) return;
    Vec2 point, normal;
    m_s.BoundsGeometry(c->GetFixtureA(), c->GetFixtureB(), point, normal);
    bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    m_s.Push(trigger ? ContactKind::TriggerExit : ContactKind::Exit, a, b, point, normal);
}

// Called for touching solid pairs before they are solved. Disabling a contact lasts for this
// update only, so the filter is asked again while the pair touches. The enter event was already
// buffered by BeginContact, so a pair that flies on is still reported.
void Callbacks::PreSolve(b2Contact* c, const b2Manifold*) {
    if (!m_s.flyOn) return;
    ColliderId a = PhysicsState::IdOf(c->GetFixtureA()), b = PhysicsState::IdOf(c->GetFixtureB());
    if (m_s.flyOn->FliesOn(m_s.RefOf(a), m_s.RefOf(b))) c->SetEnabled(false);
}

// Turns moves into velocities that reach the target in exactly one step: a target 0.5 m ahead with
// dt = 1/60 s gives 30 m/s. Moving by velocity lets the solver see the motion and stop it at
// walls, which a jump would not. Needs dt above 0, which Simulate ensures.
void PhysicsState::DriveBodies(float dt) {
    const float inv = 1.0f / dt;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        // The body carries its pool index rather than a full handle. That is enough here, because
        // DestroyBody removes the record and the Box2D body together.
        BodyRec& r = bodies.AtIndex(uint32_t(b->GetUserData().pointer));
        // A driven body can have become static through SetBodyType; Box2D gives static bodies no
        // velocity.
        if (!r.driven || b->GetType() == b2_staticBody) continue;
        b2Vec2 v(0, 0);
        // Without a turn this stays 0 for kinematic bodies and for fixed rotation. A dynamic body
        // that is free to rotate keeps the spin it has.
        float w = 0;
        if (r.moved) v = inv * (r.target - b->GetPosition());
        // The remainder picks the short way round and copes with angles beyond a full turn. From
        // 10 to 350 degrees the difference is 340, which becomes -20, so the body turns back 20
        // degrees instead of forward 340.
        if (r.turned) w = std::remainder(r.targetAngle - b->GetAngle(), 2.0f * b2_pi) * inv;
        else if (b->GetType() == b2_dynamicBody && !b->IsFixedRotation()) w = b->GetAngularVelocity();
        b->SetLinearVelocity(v);
        b->SetAngularVelocity(w);
        // A move counts for one step. Without this reset the body would keep steering to an old
        // target instead of stopping.
        r.moved = r.turned = false;
    }
}

// Box2D has no callback for a contact that merely goes on, so the contact list is walked after the
// step. Touching contacts that did not begin in this step become stays. Contacts between sleeping
// bodies keep their touching flag, so their stays go on as well. Sorting the new contacts first
// allows the binary search.
void PhysicsState::GatherStays() {
    std::sort(begun.begin(), begun.end());
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        if (std::binary_search(begun.begin(), begun.end(), c)) continue;
        ColliderId a = IdOf(c->GetFixtureA()), b = IdOf(c->GetFixtureB());
        const ColliderRec* ra = colliders.Get(a);
        const ColliderRec* rb = colliders.Get(b);
        if (!ra || !rb || !Live(*ra) || !Live(*rb)) continue;
        Vec2 point, normal;
        ContactGeometry(c, point, normal);
        bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        Push(trigger ? ContactKind::TriggerStay : ContactKind::Stay, a, b, point, normal);
    }
}

// Builds the shape around its own origin in metres. Offset and rotation are left out, because the
// sweep centres already contain the offset and the caller's transform adds the angle. The out
// pointer refers to one of the two shapes passed in, so those must outlive it.
bool PhysicsState::MakeQueryShape(const ColliderRec& r, b2CircleShape& circle, b2PolygonShape& box,
                                  const b2Shape*& out) const {
    if (r.shape == ShapeType::Box) {
        box.SetAsBox(scale.ToB2(r.halfSize.x), scale.ToB2(r.halfSize.y));
        out = &box;
    } else {
        circle.m_p.SetZero();
        circle.m_radius = scale.ToB2(r.radius);
        out = &circle;
    }
    return true;
}

namespace {

// Gathers fixtures from the broad-phase tree into candidates. With a query collider as self, both
// sides' layers must agree and triggers are included; without one, the mask and the trigger flag
// decide. The tree compares bounds, so a candidate may still miss and the caller must run an exact
// test.
class CollectFixtures final : public b2QueryCallback {
public:
    CollectFixtures(PhysicsState& s, const ColliderRec* self, uint32_t mask, bool includeTriggers)
        : m_s(s), m_self(self), m_mask(mask), m_triggers(includeTriggers) {}
    bool ReportFixture(b2Fixture* f) override {
        const ColliderRec* r = m_s.Rec(f);
        // Returning true tells Box2D to go on with the search; false would end it at this fixture.
        if (!r || !m_s.Live(*r)) return true;
        if (m_self) {
            if (!PhysicsState::Agree(*m_self, *r)) return true;
        } else {
            if (!(m_mask & LayerBit(r->layer))) return true;
            if (!m_triggers && f->IsSensor()) return true;
        }
        m_s.candidates.push_back(f);
        return true;
    }

private:
    PhysicsState& m_s;
    const ColliderRec* m_self;
    uint32_t m_mask;
    bool m_triggers;
};

b2Transform MakeTransform(b2Vec2 p, float angle) {
    b2Transform xf;
    xf.Set(p, angle);
    return xf;
}

/// Closest points of two shapes (metres); returns the distance between their cores.
float CorePoints(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb, b2Vec2& pa,
                 b2Vec2& pb) {
    b2DistanceInput in;
    in.proxyA.Set(a, 0);
    in.proxyB.Set(b, 0);
    in.transformA = xa;
    in.transformB = xb;
    // Without radii, a circle counts as its centre point. The two points then stay apart while the
    // circle's rim already overlaps the other shape, and still give a usable normal.
    in.useRadii = false;
    b2SimplexCache cache;
    // Box2D reads the cache as a starting guess, so a first call must mark it empty.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    pa = out.pointA;
    pb = out.pointB;
    return out.distance;
}

}  // namespace

// Finds the fixtures that one query collider met on its way and adds at most one hit for each. It
// runs after the Box2D step, so the fixtures are treated as standing still at their new places
// while the query collider sweeps. A ray along the centre's path is tried first; what it misses
// goes to the exact shape test.
void PhysicsState::QueryAgainstTree(uint32_t slot, const QuerySweep& sw) {
    ColliderId selfId = queries[slot];
    ColliderRec& self = *colliders.Get(selfId);
    b2AABB box;
    box.lowerBound = scale.ToB2(Vec2{sw.minX, sw.minY});
    box.upperBound = scale.ToB2(Vec2{sw.maxX, sw.maxY});
    candidates.clear();
    CollectFixtures collect(*this, &self, 0, true);
    world.QueryAABB(&collect, box);
    if (candidates.empty()) return;

    b2CircleShape circle;
    b2PolygonShape poly;
    const b2Shape* shape = nullptr;
    MakeQueryShape(self, circle, poly, shape);
    const b2Vec2 from = scale.ToB2(sw.from), to = scale.ToB2(sw.to);
    const b2Vec2 travel = to - from;
    // The limit is squared metres, so a move of up to a thousandth of a millimetre counts as
    // standing still. A ray of no length would have no direction.
    const bool moved = travel.LengthSquared() > 1e-12f;

    for (b2Fixture* f : candidates) {
        const b2Shape* other = f->GetShape();
        const b2Transform& xb = f->GetBody()->GetTransform();
        bool hit = false;
        float fraction = 0;
        b2Vec2 point(0, 0), normal(0, 0);  // normal from the query toward the other

        if (moved) {
            // The ray along the step gives the surface point and normal where the centre crosses.
            b2RayCastInput in;
            in.p1 = from;
            in.p2 = to;
            in.maxFraction = 1;
            b2RayCastOutput out;
            // A ray that starts inside a shape reports no hit in Box2D, so a collider that already
            // overlaps at the start falls through to the second test.
            if (f->RayCast(&out, in, 0)) {
                hit = true;
                fraction = out.fraction;
                point = from + out.fraction * travel;
                // Box2D's normal faces the ray, while events need it to point toward the other
                // shape. Flying right into a wall, (-1,0) becomes (1,0).
                normal = -out.normal;
            }
        }
        if (!hit) {
            // Grazing sweeps and shapes already overlapping: time of impact of the swept shape.
            b2Transform xa = MakeTransform(to, self.angle);
            if (moved) {
                b2TOIInput in;
                in.proxyA.Set(shape, 0);
                in.proxyB.Set(other, 0);
                // The shape is built around its own origin, so the sweep's centre of mass is
                // simply its position.
                in.sweepA.localCenter.SetZero();
                in.sweepA.c0 = from;
                in.sweepA.c = to;
                // Equal start and end angles: a query collider slides along the sweep without
                // turning.
                in.sweepA.a0 = in.sweepA.a = self.angle;
                in.sweepA.alpha0 = 0;
                in.sweepB.localCenter.SetZero();
                // Start and end are the same because the other shape does not move during this
                // sweep.
                in.sweepB.c0 = in.sweepB.c = xb.p;
                in.sweepB.a0 = in.sweepB.a = xb.q.GetAngle();
                in.sweepB.alpha0 = 0;
                in.tMax = 1;
                b2TOIOutput out;
                b2TimeOfImpact(&out, &in);
                // The remaining states mean that the shapes stay apart for the whole sweep or that
                // the solver gave up; both count as no hit.
                if (out.state == b2TOIOutput::e_touching || out.state == b2TOIOutput::e_overlapped) {
                    hit = true;
                    // Shapes that overlap from the start get fraction 0 and so sort ahead of
                    // whatever lies further along the path.
                    fraction = out.state == b2TOIOutput::e_touching ? out.t : 0.0f;
                    xa = MakeTransform(from + fraction * travel, self.angle);
                }
            } else {
                hit = b2TestOverlap(shape, 0, other, 0, xa, xb);
            }
            if (hit) {
                b2Vec2 pa, pb;
                float d = CorePoints(shape, xa, other, xb, pa, pb);
                // The cores are apart, so the line between their closest points is the normal.
                // Below this limit, dividing by d would blow up rounding errors.
                if (d > 1e-6f) {
                    normal = (1.0f / d) * (pb - pa);
                } else {
                    // Centre inside the other shape: push back along the travel, or away from it.
                    b2Vec2 dir = moved ? travel : xb.p - xa.p;
                    // Normalize returns the former length. When both centres coincide there is no
                    // direction at all, and the x axis is taken so that the normal stays a unit
                    // vector.
                    if (dir.Normalize() < 1e-9f) dir.Set(1, 0);
                    normal = dir;
                }
                point = pb;
            }
        }
        if (!hit) continue;
        queryHits.push_back({slot, selfId, IdOf(f), f->IsSensor() || self.trigger, fraction, scale.FromB2(point),
                             PhysicsScale::Plain(normal)});
    }
}

// Finds touching pairs among the query colliders themselves, which the Box2D tree knows nothing
// about. Shapes are compared by bounding circle here, so two boxes can meet slightly before their
// edges do.
void PhysicsState::QueryAgainstQueries() {
    // Sweep and prune along x over the swept bounds.
    std::sort(sweeps.begin(), sweeps.end(), [](const QuerySweep& a, const QuerySweep& b) { return a.minX < b.minX; });
    for (size_t i = 0; i < sweeps.size(); ++i) {
        const QuerySweep& a = sweeps[i];
        const ColliderRec& ra = *colliders.Get(queries[a.slot]);
        // Sorting by minX lets the loop stop at the first sweep that starts right of a's end. With
        // spans 0..2, 1..3 and 2.5..4, the first is compared with the second only, and the second
        // with the third.
        for (size_t j = i + 1; j < sweeps.size() && sweeps[j].minX <= a.maxX; ++j) {
            const QuerySweep& b = sweeps[j];
            if (b.minY > a.maxY || b.maxY < a.minY) continue;
            const ColliderRec& rb = *colliders.Get(queries[b.slot]);
            if (!Agree(ra, rb)) continue;
            // Two moving circles (boxes by their bounding circles): earliest t with distance <= R.
            Vec2 p0 = b.from - a.from;
            // Seen from a, b starts at p0 and moves by d, so they touch when |p0 + d*t| = R, a
            // quadratic in t. With p0 = (3,0), d = (-4,0) and R = 1: c = 8, qa = 16, qb = -24,
            // disc = 64, and t = (24 - 8) / 32 = 0.5, where the distance is 3 - 2 = 1.
            Vec2 d = (b.to - b.from) - (a.to - a.from);
            float R = a.boundRadius + b.boundRadius;
            float c = p0.LengthSquared() - R * R;
            float t = 0;
            // With c at or below 0 the circles already overlap at the start, and t stays 0.
            if (c > 0) {
                float qa = d.LengthSquared(), qb = 2.0f * Vec2::Dot(p0, d);
                float disc = qb * qb - 4.0f * qa * c;
                // Either the two move alike, so their distance never changes and the division
                // below would fail, or their paths never come within R.
                if (qa < 1e-12f || disc < 0) continue;
                t = (-qb - std::sqrt(disc)) / (2.0f * qa);
                // A negative t means they are moving apart, and above 1 they meet only after this
                // step.
                if (t < 0 || t > 1) continue;
            }
            Vec2 ca = Vec2::Lerp(a.from, a.to, t), cb = Vec2::Lerp(b.from, b.to, t);
            Vec2 n = (cb - ca).Normalized();
            if (n == Vec2{}) n = Vec2{1, 0};
            Vec2 point = ca + n * a.boundRadius;
            bool trigger = ra.trigger || rb.trigger;
            ColliderId ia = queries[a.slot], ib = queries[b.slot];
            // Both sides get the hit, so both remember the partner for the next step. FinishQuery
            // then lets one of them report it.
            queryHits.push_back({a.slot, ia, ib, trigger, t, point, n});
            queryHits.push_back({b.slot, ib, ia, trigger, t, point, -n});
        }
    }
}

// Turns one collider's hits, the range from begin to end in nearest-first order, into events:
// enter or stay for each hit, then exits for remembered partners that were not hit again. The
// memory is rewritten last, because both earlier parts still compare with the previous step.
void PhysicsState::FinishQuery(uint32_t slot, size_t begin, size_t end) {
    ColliderId selfId = queries[slot];
    ColliderRec& self = *colliders.Get(selfId);
    auto wasTouching = [&](ColliderId other) {
        for (int k = 0; k < self.touchCount; ++k)
            if (self.touching[size_t(k)].other == other) return true;
        return false;
    };
    // A pair of two query colliders is reported once, by the side with the smaller id.
    auto reports = [&](ColliderId other, const ColliderRec& r) {
        return !r.isQuery || selfId.Packed() < other.Packed();
    };
    for (size_t i = begin; i < end; ++i) {
        const QueryHit& h = queryHits[i];
        const ColliderRec* r = colliders.Get(h.other);
        if (!r || !reports(h.other, *r)) continue;
        bool stay = wasTouching(h.other);
        ContactKind kind = h.trigger ? (stay ? ContactKind::TriggerStay : ContactKind::TriggerEnter)
                                     : (stay ? ContactKind::Stay : ContactKind::Enter);
        Push(kind, selfId, h.other, h.point, h.normal);
    }
    for (int k = 0; k < self.touchCount; ++k) {
        ColliderId other = self.touching[size_t(k)].other;
        const ColliderRec* r = colliders.Get(other);
        // A partner that was destroyed or disabled gets no exit, the same rule that EndContact
        // follows for bodies.
        if (!r || !Live(*r) || !reports(other, *r)) continue;
        bool still = false;
        for (size_t i = begin; i < end && !still; ++i) still = queryHits[i].other == other;
        if (still) continue;
        bool trigger = self.trigger || r->trigger || (r->fixture && r->fixture->IsSensor());
        // StepQueries applies the move after this call, so this is the centre from which the step
        // began. The normal is left zero, since an exit has no surface to take it from.
        Vec2 centre = self.position + self.offset.Rotated(self.angle * kRad2Deg);
        Push(trigger ? ContactKind::TriggerExit : ContactKind::Exit, selfId, other, centre, Vec2{});
    }
    self.touchCount = 0;
    // Hits come nearest first, so when there are too many, the nearest are the ones remembered.
    for (size_t i = begin; i < end && self.touchCount < kMaxQueryTouches; ++i)
        self.touching[self.touchCount++].other = queryHits[i].other;
}

// Moves and tests all query colliders in fixed stages: sweep each against the fixtures, then
// against each other, sort the hits, and finally write events and apply the moves. Pairs need the
// sweeps of both sides, so no collider can be finished before all are swept.
void PhysicsState::StepQueries() {
    queryHits.clear();
    sweeps.clear();
    for (uint32_t slot = 0; slot < queries.size(); ++slot) {
        ColliderRec& r = *colliders.Get(queries[slot]);
        Vec2 to = r.moving ? r.target : r.position;
        // A disabled collider still follows its move, but without a sweep. Its partners are
        // forgotten, so it gets no exits now and starts with fresh enters once enabled again.
        if (!r.enabled) {
            r.position = to;
            r.moving = false;
            r.touchCount = 0;
            continue;
        }
        // On a layer that meets nothing and touching nothing: no pair can form, so no sweep.
        // (Its move is applied with the others below.)
        if (r.mask == 0 && r.touchCount == 0) continue;
        Vec2 off = r.offset.Rotated(r.angle * kRad2Deg);
        QuerySweep sw;
        sw.from = r.position + off;
        sw.to = to + off;
        // Half the diagonal covers a box at any rotation: half sizes 0.3 and 0.4 give 0.5.
        sw.boundRadius = r.shape == ShapeType::Box ? r.halfSize.Length() : r.radius;
        // Moving from x = 0 to x = 2 with radius 0.5 gives the bounds -0.5 to 2.5.
        sw.minX = std::min(sw.from.x, sw.to.x) - sw.boundRadius;
        sw.maxX = std::max(sw.from.x, sw.to.x) + sw.boundRadius;
        sw.minY = std::min(sw.from.y, sw.to.y) - sw.boundRadius;
        sw.maxY = std::max(sw.from.y, sw.to.y) + sw.boundRadius;
        sw.slot = slot;
        sweeps.push_back(sw);
        QueryAgainstTree(slot, sw);
    }
    QueryAgainstQueries();
    // Nearest first per query collider, so the first wall on the way is the first event.
    std::sort(queryHits.begin(), queryHits.end(), [](const QueryHit& a, const QueryHit& b) {
        return a.selfSlot != b.selfSlot ? a.selfSlot < b.selfSlot : a.fraction < b.fraction;
    });
    // The hits are sorted by slot and the slots are visited in rising order, so one index runs
    // through the list once. Each collider owns the run from begin to i, which is empty when it
    // hit nothing.
    size_t i = 0;
    for (uint32_t slot = 0; slot < queries.size(); ++slot) {
        ColliderRec& r = *colliders.Get(queries[slot]);
        size_t begin = i;
        while (i < queryHits.size() && queryHits[i].selfSlot == slot) ++i;
        if (r.enabled) FinishQuery(slot, begin, i);
        if (r.moving) r.position = r.target;
        r.moving = false;
    }
}

// Delivers the buffered events, each one twice: first from a's side, then from b's with the normal
// reversed. With no listener set, the events stay until the next Simulate clears them.
void PhysicsState::Dispatch() {
    if (!listener) return;
    for (size_t i = 0; i < events.size(); ++i) {
        // The event is copied and the loop goes by index because a listener may empty the buffer:
        // destroying the last body and creating a new one leads to RenewEmptyWorld. The loop then
        // simply ends.
        const PairEvent e = events[i];
        const ColliderRec* ra = colliders.Get(e.a);
        const ColliderRec* rb = colliders.Get(e.b);
        // An earlier callback may have destroyed or disabled one of the two; the whole pair is
        // then dropped.
        if (!ra || !rb || !Live(*ra) || !Live(*rb)) continue;
        ContactEvent ev;
        ev.kind = e.kind;
        ev.self = RefOf(e.a);
        ev.other = RefOf(e.b);
        ev.point = e.point;
        ev.normal = e.normal;
        listener->OnContactEvent(ev);
        // Both references were filled in before the first call, so b's side is told even if that
        // call destroyed a collider. A listener must therefore expect handles that are no longer
        // valid.
        std::swap(ev.self, ev.other);
        ev.normal = -e.normal;
        listener->OnContactEvent(ev);
    }
    events.clear();
}

}  // namespace eng::physics_detail

namespace eng {

using physics_detail::BodyRec;
using physics_detail::ColliderRec;
using physics_detail::PhysicsScale;

namespace {

b2BodyType ToB2(BodyType t) {
    switch (t) {
        case BodyType::Static: return b2_staticBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        default: return b2_dynamicBody;
    }
}
BodyType FromB2(b2BodyType t) {
    switch (t) {
        case b2_staticBody: return BodyType::Static;
        case b2_kinematicBody: return BodyType::Kinematic;
        default: return BodyType::Dynamic;
    }
}

/// Convex hull (counter-clockwise) of the points, gift wrapping; returns its point count.
int ConvexHull(const Vec2* in, int count, Vec2* out) {
    // A result of 0 means no usable hull, which BuildShape reports as a polygon without area.
    if (count < 3) return 0;
    // The leftmost point, and the lowest of those on a tie, is certain to be a corner of the hull.
    int start = 0;
    for (int i = 1; i < count; ++i)
        if (in[i].x < in[start].x || (in[i].x == in[start].x && in[i].y < in[start].y)) start = i;
    int n = 0, current = start;
    do {
        if (n >= kMaxPolygonPoints) return 0;
        out[n++] = in[current];
        int next = (current + 1) % count;
        for (int i = 0; i < count; ++i) {
            float cross = Vec2::Cross(in[next] - in[current], in[i] - in[current]);
            bool farther = (in[i] - in[current]).LengthSquared() > (in[next] - in[current]).LengthSquared();
            // A negative cross product means that point i lies right of the line to next, so next
            // cannot be the coming corner. On a tie the farther point wins, which drops points in
            // the middle of an edge: from (0,0), the point (2,0) replaces (1,0). In the end all
            // others lie to the left, which gives the counter-clockwise order.
            if (cross < 0 || (cross == 0 && farther)) next = i;
        }
        current = next;
    } while (current != start && n <= count);
    return n;
}

}  // namespace

PhysicsWorld::PhysicsWorld(const WorldDef& def) : m_state(std::make_unique<physics_detail::PhysicsState>(def)) {}
// Defined here because unique_ptr can delete PhysicsState only where the type is complete.
PhysicsWorld::~PhysicsWorld() = default;

// One step. Moves become velocities before Box2D runs, and query colliders go last so that they
// meet the bodies at their new places. Events are therefore ordered: enters and exits of the Box2D
// step, then stays, then those of query colliders. Events not dispatched since the last call are
// dropped.
void PhysicsWorld::Simulate(float dt) {
    auto& s = *m_state;
    // Written as a negation so that a dt that is not a number is refused along with zero and
    // negative ones; DriveBodies divides by it.
    if (!(dt > 0) || s.world.IsLocked()) return;
    s.DriveBodies(dt);
    s.events.clear();
    s.begun.clear();
    s.inStep = true;
    s.world.Step(dt, s.def.velocityIterations, s.def.positionIterations);
    s.inStep = false;
    s.GatherStays();
    s.StepQueries();
}

void PhysicsWorld::DispatchEvents() { m_state->Dispatch(); }

void PhysicsWorld::SetContactListener(ContactListener* listener) { m_state->listener = listener; }
void PhysicsWorld::SetFlyOnFilter(FlyOnFilter* filter) { m_state->flyOn = filter; }
void PhysicsWorld::SetGravity(Vec2 g) {
    // The definition keeps the value in world units, both for Gravity and for RenewEmptyWorld,
    // which has to set it again on the new world.
    m_state->def.gravity = g;
    m_state->world.SetGravity(m_state->scale.ToB2(g));
}
Vec2 PhysicsWorld::Gravity() const { return m_state->def.gravity; }
float PhysicsWorld::MetresPerUnit() const { return m_state->scale.metresPerUnit; }

// ---- bodies ------------------------------------------------------------------------------------

namespace {
bool Finite(float v) { return std::isfinite(v); }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

/// Box2D asserts on positions, angles and speeds that are not finite numbers (a division by a
/// zero duration upstream): such a move is refused here, with an error naming it.
bool RefuseNonFinite(bool finite, const char* what) {
    if (!finite) Log::Error(std::string("Physics: ") + what + " is not a finite number; ignored");
    return !finite;
}
}  // namespace

// Runs at the start of CreateBody and CreateQueryCollider. If all bodies and colliders are gone,
// what follows behaves as it would in a new world. The m_bUsed flag prevents rebuilding a world
// that is still fresh.
void PhysicsWorld::StartAfreshIfEmpty() {
    auto& s = *m_state;
    if (!m_bUsed || s.world.IsLocked() || s.bodies.Count() != 0 || s.colliders.Count() != 0 || !s.queries.empty())
        return;
    s.RenewEmptyWorld();
    m_bUsed = false;
}

// All checks come before the pool entry, so a refused definition leaves no record behind. The
// record has to exist before the Box2D body, because the body stores its pool index.
BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
    StartAfreshIfEmpty();
    m_bUsed = true;
    auto& s = *m_state;
    if (s.Locked("creating a body")) return {};
    if (RefuseNonFinite(Finite(def.position) && Finite(def.angleDegrees) && Finite(def.velocity),
                        "a new body's place or speed") ||
        RefuseNonFinite(Finite(def.gravityScale) && Finite(def.linearDamping) && Finite(def.angularDamping) &&
                            def.linearDamping >= 0 && def.angularDamping >= 0,
                        "a new body's gravity scale or damping (at least 0)"))
        return {};
    BodyId id = s.bodies.Add(BodyRec{});
    b2BodyDef bd;
    bd.type = ToB2(def.type);
    bd.position = s.scale.ToB2(def.position);
    bd.angle = PhysicsScale::ToRadians(def.angleDegrees);
    bd.linearVelocity = s.scale.ToB2(def.velocity);
    bd.fixedRotation = def.fixedRotation;
    bd.gravityScale = def.gravityScale;
    bd.linearDamping = def.linearDamping;
    bd.angularDamping = def.angularDamping;
    bd.bullet = def.continuous;
    bd.allowSleep = def.allowSleep;
    bd.awake = def.awake;
    bd.enabled = def.enabled;
    bd.userData.pointer = id.index;
    // Gravity or a spin from a collision would carry the body away from where its moves put it, so
    // both are switched off whatever the definition asks for.
    if (def.moveToPosition && def.type == BodyType::Dynamic) {
        bd.gravityScale = 0;
        bd.fixedRotation = true;
    }
    BodyRec* r = s.bodies.Get(id);
    r->body = s.world.CreateBody(&bd);
    r->driven = def.moveToPosition && def.type != BodyType::Static;
    r->userData = def.userData;
    return id;
}

// Colliders on the body die with it. Box2D ends their contacts outside the step, so their partners
// get no exit events.
void PhysicsWorld::DestroyBody(BodyId id) {
    auto& s = *m_state;
    BodyRec* r = s.bodies.Get(id);
    if (!r || s.Locked("destroying a body")) return;
    // The ids are read from the fixtures, so this must run before DestroyBody frees them.
    // Otherwise the records would stay in the pool with dangling fixture pointers.
    for (b2Fixture* f = r->body->GetFixtureList(); f; f = f->GetNext()) s.colliders.Remove(s.IdOf(f));
    s.world.DestroyBody(r->body);
    s.bodies.Remove(id);
}

bool PhysicsWorld::IsValid(BodyId id) const { return m_state->bodies.Get(id) != nullptr; }

BodyType PhysicsWorld::GetBodyType(BodyId id) const {
    const BodyRec* r = m_state->bodies.Get(id);
    return r ? FromB2(r->body->GetType()) : BodyType::Static;
}

// The driven flag is left as it is: a driven body made static is skipped by DriveBodies and takes
// moves again once it is no longer static.
void PhysicsWorld::SetBodyType(BodyId id, BodyType type) {
    BodyRec* r = m_state->bodies.Get(id);
    if (!r || m_state->Locked("changing a body type")) return;
    r->body->SetType(ToB2(type));
}

Vec2 PhysicsWorld::GetPosition(BodyId id) const {
    const BodyRec* r = m_state->bodies.Get(id);
    return r ? m_state->scale.FromB2(r->body->GetPosition()) : Vec2{};
}

float PhysicsWorld::GetAngle(BodyId id) const {
    const BodyRec* r = m_state->bodies.Get(id);
    return r ? PhysicsScale::ToDegrees(r->body->GetAngle()) : 0.0f;
}

void PhysicsWorld::SetTransform(BodyId id, Vec2 position, float angleDegrees) {
    BodyRec* r = m_state->bodies.Get(id);
    if (!r || m_state->Locked("moving a body") ||
        RefuseNonFinite(Finite(position) && Finite(angleDegrees), "a body's new place"))
        return;
    // This is a jump: nothing between the old and the new place is touched, and the velocity
    // stays. A move already waiting from MoveTo stays too and is measured from the new place.
    r->body->SetTransform(m_state->scale.ToB2(position), PhysicsScale::ToRadians(angleDegrees));
    // A body put somewhere by hand must meet what lies there now; asleep it would not.
    if (r->body->GetType() != b2_staticBody) r->body->SetAwake(true);
}

// Only records the target; the body moves in the next Simulate. Of several calls before one step,
// the last one counts.
void PhysicsWorld::MoveTo(BodyId id, Vec2 target) {
    BodyRec* r = m_state->bodies.Get(id);
    if (!r || RefuseNonFinite(Finite(target), "a body's move target")) return;
    // A static body never gets a velocity, so it is placed at once.
    if (r->body->GetType() == b2_staticBody) {
        SetTransform(id, target, GetAngle(id));
        return;
    }
    // The first move turns an ordinary dynamic body into a driven one and switches off its
    // gravity. Its rotation stays free, unlike that of a body created with moveToPosition.
    if (!r->driven && r->body->GetType() == b2_dynamicBody) r->body->SetGravityScale(0);
    r->driven = true;
    r->moved = true;
    r->target = m_state->scale.ToB2(target);
}

void PhysicsWorld::MoveTo(BodyId id, Vec2 target, float angleDegrees) {
    BodyRec* r = m_state->bodies.Get(id);
    if (!r || RefuseNonFinite(Finite(target) && Finite(angleDegrees), "a body's move target")) return;
    if (r->body->GetType() == b2_staticBody) {
        SetTransform(id, target, angleDegrees);
        return;
    }
    // Sets the target and the driven flag; the angle is added afterwards and is reached the short
    // way round.
    MoveTo(id, target);
    r->turned = true;
    r->targetAngle = PhysicsScale::ToRadians(angleDegrees);
}

Vec2 PhysicsWorld::GetVelocity(BodyId id) const {
    const BodyRec* r = m_state->bodies.Get(id);
    return r ? m_state->scale.FromB2(r->body->GetLinearVelocity()) : Vec2{};
}

// On a driven body the value does not last: DriveBodies replaces it at the start of the next step.
void PhysicsWorld::SetVelocity(BodyId id, Vec2 v) {
    if (RefuseNonFinite(Finite(v), "a body's speed")) return;
    if (BodyRec* r = m_state->bodies.Get(id)) r->body->SetLinearVelocity(m_state->scale.ToB2(v));
}

float PhysicsWorld::GetAngularVelocity(BodyId id) const {
    const BodyRec* r = m_state->bodies.Get(id);
    return r ? PhysicsScale::ToDegrees(r->body->GetAngularVelocity()) : 0.0f;
}

// A driven body keeps this speed only if it is dynamic, free to rotate and has no turn waiting;
// otherwise DriveBodies overwrites it.
void PhysicsWorld::SetAngularVelocity(BodyId id, float degreesPerSecond) {
    if (RefuseNonFinite(Finite(degreesPerSecond), "a body's turning speed")) return;
    if (BodyRec* r = m_state->bodies.Get(id)) r->body->SetAngularVelocity(PhysicsScale::ToRadians(degreesPerSecond));
}

void PhysicsWorld::SetAwake(BodyId id, bool awake) {
    if (BodyRec* r = m_state->bodies.Get(id)) r->body->SetAwake(awake);
}

bool PhysicsWorld::IsAwake(BodyId id) const {
    const BodyRec* r = m_state->bodies.Get(id);
    return r && r->body->IsAwake();
}

void PhysicsWorld::SetBodyEnabled(BodyId id, bool enabled) {
    BodyRec* r = m_state->bodies.Get(id);
    if (!r || r->body->IsEnabled() == enabled || m_state->Locked("enabling a body")) return;
    // Disabling makes Box2D drop the body's contacts. This happens outside the step, so no exits
    // are reported, and enabling it again leads to fresh enters.
    r->body->SetEnabled(enabled);
}

bool PhysicsWorld::IsBodyEnabled(BodyId id) const {
    const BodyRec* r = m_state->bodies.Get(id);
    return r && r->body->IsEnabled();
}

void PhysicsWorld::SetBodyGravityScale(BodyId id, float scale) {
    // A driven dynamic body keeps gravity scale 0: it must stand still without a move.
    if (RefuseNonFinite(Finite(scale), "a body's gravity scale")) return;
    if (BodyRec* r = m_state->bodies.Get(id)) r->body->SetGravityScale(r->driven ? 0.0f : scale);
}

void PhysicsWorld::SetBodyFixedRotation(BodyId id, bool fixed) {
    if (BodyRec* r = m_state->bodies.Get(id); r && !m_state->Locked("changing fixed rotation"))
        r->body->SetFixedRotation(fixed);
}

void PhysicsWorld::SetBodyContinuous(BodyId id, bool continuous) {
    if (BodyRec* r = m_state->bodies.Get(id)) r->body->SetBullet(continuous);
}

void PhysicsWorld::SetBodyDamping(BodyId id, float linear, float angular) {
    if (RefuseNonFinite(Finite(linear) && Finite(angular), "a body's damping")) return;
    if (BodyRec* r = m_state->bodies.Get(id)) {
        r->body->SetLinearDamping(linear);
        r->body->SetAngularDamping(angular);
    }
}

uint64_t PhysicsWorld::GetBodyUserData(BodyId id) const {
    const BodyRec* r = m_state->bodies.Get(id);
    return r ? r->userData : 0;
}

void PhysicsWorld::SetBodyUserData(BodyId id, uint64_t userData) {
    if (BodyRec* r = m_state->bodies.Get(id)) r->userData = userData;
}

// ---- colliders on bodies -----------------------------------------------------------------------

namespace {

/// Builds the Box2D shape for a collider definition; false with a reason on bad input.
bool BuildShape(const ColliderDef& def, const PhysicsScale& scale, b2CircleShape& circle, b2PolygonShape& poly,
                const b2Shape*& out, std::string& error) {
    auto finite = [](Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); };
    if (!finite(def.offset)) {
        error = "offset is not a finite number";
        return false;
    }
    switch (def.shape) {
        case ShapeType::Circle:
            // The negated comparison also catches a radius that is not a number; infinity needs
            // the second test.
            if (!(def.radius > 0) || !std::isfinite(def.radius)) {
                error = "circle radius must be above 0";
                return false;
            }
            circle.m_radius = scale.ToB2(def.radius);
            circle.m_p = scale.ToB2(def.offset);
            out = &circle;
            return true;
        case ShapeType::Box:
            if (!(def.size.x > 0) || !(def.size.y > 0) || !finite(def.size)) {
                error = "box size must be above 0 in both directions";
                return false;
            }
            // Box2D asserts on a box of no area (a tiny size times a tiny scale); anything
            // narrower than its contact slop cannot collide anyway.
            if (scale.ToB2(def.size.x) < b2_linearSlop || scale.ToB2(def.size.y) < b2_linearSlop) {
                error = "box is narrower than the physics can hold";
                return false;
            }
            // SetAsBox takes half sizes: a box of 0.04 units at 10 metres per unit becomes 0.2 m
            // in each direction from its centre.
            poly.SetAsBox(scale.ToB2(def.size.x * 0.5f), scale.ToB2(def.size.y * 0.5f), scale.ToB2(def.offset),
                          PhysicsScale::ToRadians(def.angleDegrees));
            out = &poly;
            return true;
        case ShapeType::Polygon: {
            if (def.pointCount < 3 || def.pointCount > kMaxPolygonPoints) {
                error = "polygon needs 3 to " + std::to_string(kMaxPolygonPoints) + " points, got " +
                        std::to_string(def.pointCount);
                return false;
            }
            Vec2 hull[kMaxPolygonPoints];
            int n = ConvexHull(def.points.data(), def.pointCount, hull);
            float area = 0;
            // The cross products add up to twice the area, so a unit square gives 2. The hull runs
            // counter-clockwise, which makes the sum positive.
            for (int i = 0; i < n; ++i) area += Vec2::Cross(hull[i], hull[(i + 1) % n]);
            // Box2D welds corners closer than half its linear slop; reject slivers before it does.
            float minArea = 4.0f * b2_linearSlop * b2_linearSlop / (scale.metresPerUnit * scale.metresPerUnit);
            // The hull is in world units and the slop in metres, so the limit is divided by the
            // scale squared. With a slop of 0.005 m and 10 metres per unit it is 0.000001 square
            // units.
            if (n < 3 || !(area * 0.5f > minArea)) {
                error = "polygon has no area";
                return false;
            }
            // Box2D welds corners closer than half its slop and asserts when fewer than three
            // are left; keep every pair of corners apart by the whole slop.
            const float minGap = b2_linearSlop / scale.metresPerUnit;
            for (int i = 0; i < n; ++i)
                for (int j = i + 1; j < n; ++j)
                    if ((hull[i] - hull[j]).LengthSquared() < minGap * minGap) {
                        error = "polygon has corners closer together than the physics can hold";
                        return false;
                    }
            // The count shrinks when a corner lies inside the hull or in the middle of one of its
            // edges.
            if (n != def.pointCount)
                Log::Warning("Physics: polygon is not convex; using its convex hull (" + std::to_string(n) +
                             " points)");
            b2Vec2 pts[kMaxPolygonPoints];
            // The offset moves all corners alike, so it cannot change the checks above and is
            // added only now.
            for (int i = 0; i < n; ++i) pts[i] = scale.ToB2(hull[i] + def.offset);
            poly.Set(pts, n);
            out = &poly;
            return true;
        }
    }
    error = "unknown shape";
    return false;
}

}  // namespace

// Shape and record are prepared first, then the fixture is created with the record's id in its
// user data, which is how callbacks and queries find the way back. CreateFixture copies the shape,
// so the local ones may go out of scope.
ColliderId PhysicsWorld::CreateCollider(BodyId body, const ColliderDef& def) {
    auto& s = *m_state;
    BodyRec* br = s.bodies.Get(body);
    if (!br) {
        Log::Error("Physics: collider for a body that no longer exists");
        return {};
    }
    if (s.Locked("creating a collider")) return {};
    b2CircleShape circle;
    b2PolygonShape poly;
    const b2Shape* shape = nullptr;
    std::string error;
    if (!BuildShape(def, s.scale, circle, poly, shape, error)) {
        Log::Error("Physics: bad collider: " + error);
        return {};
    }
    ColliderRec rec;
    rec.body = body;
    rec.enabled = def.enabled;
    rec.trigger = def.isTrigger;
    // Wraps the layer into 0..31, as LayerBit does, so that the stored number and the tested bit
    // agree.
    rec.layer = uint8_t(def.layer & 31);
    rec.mask = def.mask;
    rec.userData = def.userData;
    ColliderId id = s.colliders.Add(rec);
    b2FixtureDef fd;
    fd.shape = shape;
    fd.density = def.density;
    fd.friction = def.friction;
    fd.restitution = def.restitution;
    fd.isSensor = def.isTrigger;
    fd.userData.pointer = uintptr_t(id.Packed());
    s.colliders.Get(id)->fixture = br->body->CreateFixture(&fd);
    return id;
}

// Box2D cannot swap a fixture's shape, so the fixture is replaced while the id stays valid. Only
// the shape values of the definition are used; layer, mask, trigger, material and user data
// remain. Old contacts end without an exit, and a partner that still touches gets a new enter in
// the next step.
bool PhysicsWorld::ReshapeCollider(ColliderId id, const ColliderDef& def) {
    auto& s = *m_state;
    ColliderRec* r = s.colliders.Get(id);
    if (!r || r->isQuery || s.Locked("reshaping a collider")) return false;
    b2CircleShape circle;
    b2PolygonShape poly;
    const b2Shape* shape = nullptr;
    std::string error;
    if (!BuildShape(def, s.scale, circle, poly, shape, error)) {
        Log::Error("Physics: bad collider shape: " + error);
        return false;
    }
    b2Body* body = r->fixture->GetBody();
    b2FixtureDef fd;
    fd.shape = shape;
    // The old fixture is the source of these values, so they are read before it is destroyed.
    fd.density = r->fixture->GetDensity();
    fd.friction = r->fixture->GetFriction();
    fd.restitution = r->fixture->GetRestitution();
    fd.isSensor = r->fixture->IsSensor();
    fd.userData.pointer = uintptr_t(id.Packed());
    body->DestroyFixture(r->fixture);
    r->fixture = body->CreateFixture(&fd);
    return true;
}

BodyId PhysicsWorld::GetColliderBody(ColliderId id) const {
    const ColliderRec* r = m_state->colliders.Get(id);
    return r ? r->body : BodyId{};
}

// ---- query colliders ---------------------------------------------------------------------------

namespace {
// Checks before it writes, so a refused definition leaves the record untouched. Sizes stay in
// world units; MakeQueryShape converts them at each step.
bool ReadQueryShape(const QueryColliderDef& def, ColliderRec& r) {
    if (def.shape == ShapeType::Box) {
        if (!(def.size.x > 0) || !(def.size.y > 0)) return false;
        r.shape = ShapeType::Box;
        r.halfSize = def.size * 0.5f;
    } else if (def.shape == ShapeType::Circle) {
        if (!(def.radius > 0)) return false;
        r.shape = ShapeType::Circle;
        r.radius = def.radius;
    } else {
        return false;
    }
    r.offset = def.offset;
    return true;
}
}  // namespace

// Adds only a pool record and a list entry, with no Box2D object behind it. The collider first
// meets others in the next Simulate.
ColliderId PhysicsWorld::CreateQueryCollider(const QueryColliderDef& def) {
    StartAfreshIfEmpty();
    m_bUsed = true;
    auto& s = *m_state;
    ColliderRec rec;
    if (!ReadQueryShape(def, rec)) {
        Log::Error("Physics: bad query collider: a circle with radius above 0 or a box with size above 0 is needed");
        return {};
    }
    rec.isQuery = true;
    rec.enabled = def.enabled;
    rec.trigger = def.isTrigger;
    rec.layer = uint8_t(def.layer & 31);
    rec.mask = def.mask;
    rec.userData = def.userData;
    // It starts at rest, so its first step tests the place itself instead of a sweep from the
    // origin.
    rec.position = rec.target = def.position;
    rec.angle = PhysicsScale::ToRadians(def.angleDegrees);
    ColliderId id = s.colliders.Add(rec);
    s.queries.push_back(id);
    return id;
}

bool PhysicsWorld::ReshapeQueryCollider(ColliderId id, const QueryColliderDef& def) {
    ColliderRec* r = m_state->colliders.Get(id);
    if (!r || !r->isQuery) return false;
    // The new shape is read into a copy, so a bad one changes nothing. Pose and remembered
    // partners stay, and a partner still touched goes on with stays.
    ColliderRec shape = *r;
    if (!ReadQueryShape(def, shape)) {
        Log::Error("Physics: bad query collider shape; kept the old one");
        return false;
    }
    r->shape = shape.shape;
    r->radius = shape.radius;
    r->halfSize = shape.halfSize;
    r->offset = shape.offset;
    return true;
}

bool PhysicsWorld::IsQueryCollider(ColliderId id) const {
    const ColliderRec* r = m_state->colliders.Get(id);
    return r && r->isQuery;
}

// A jump without a sweep, which also cancels a waiting MoveQuery. Partners stay remembered, so
// those left behind get their exit in the next step. After creation this is the one way to turn a
// query collider.
void PhysicsWorld::SetQueryPose(ColliderId id, Vec2 position, float angleDegrees) {
    ColliderRec* r = m_state->colliders.Get(id);
    if (!r || !r->isQuery || RefuseNonFinite(Finite(position) && Finite(angleDegrees), "a query collider's place"))
        return;
    r->position = r->target = position;
    r->angle = PhysicsScale::ToRadians(angleDegrees);
    r->moving = false;
}

// Only records the target. The next step sweeps in a straight line from the current position, so
// of several calls the last one counts and GetQueryPosition returns the old place until then.
void PhysicsWorld::MoveQuery(ColliderId id, Vec2 target) {
    ColliderRec* r = m_state->colliders.Get(id);
    if (!r || !r->isQuery || RefuseNonFinite(Finite(target), "a query collider's move target")) return;
    r->target = target;
    r->moving = true;
}

Vec2 PhysicsWorld::GetQueryPosition(ColliderId id) const {
    const ColliderRec* r = m_state->colliders.Get(id);
    return r && r->isQuery ? r->position : Vec2{};
}

// ---- both kinds --------------------------------------------------------------------------------

void PhysicsWorld::DestroyCollider(ColliderId id) {
    auto& s = *m_state;
    ColliderRec* r = s.colliders.Get(id);
    if (!r) return;
    if (r->isQuery) {
        // The last entry fills the hole, so removal does not shift the rest: taking B out of A, B,
        // C, D leaves A, D, C. The order of the list therefore has no meaning between steps.
        auto it = std::find(s.queries.begin(), s.queries.end(), id);
        if (it != s.queries.end()) {
            *it = s.queries.back();
            s.queries.pop_back();
        }
    } else {
        // Only a fixture is bound to Box2D's lock; a query collider has no part in that world.
        if (s.Locked("destroying a collider")) return;
        r->fixture->GetBody()->DestroyFixture(r->fixture);
    }
    s.colliders.Remove(id);
}

bool PhysicsWorld::IsValid(ColliderId id) const { return m_state->colliders.Get(id) != nullptr; }

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
    ColliderRec* r = m_state->colliders.Get(id);
    if (!r || r->enabled == enabled) return;
    r->enabled = enabled;
    // Forgetting the partners means no exits, and fresh enters once it is enabled again.
    if (r->isQuery) r->touchCount = 0;
    // Makes Box2D ask ShouldCollide again in the next step. Contacts of a disabled collider are
    // dropped there, and EndContact stays silent because the flag is already off.
    m_state->Refilter(*r);
}

bool PhysicsWorld::IsColliderEnabled(ColliderId id) const {
    const ColliderRec* r = m_state->colliders.Get(id);
    return r && r->enabled;
}

void PhysicsWorld::SetColliderTrigger(ColliderId id, bool isTrigger) {
    ColliderRec* r = m_state->colliders.Get(id);
    if (!r) return;
    // The flag is kept twice: the record serves the query collider path, and the fixture's sensor
    // flag decides for Box2D whether the pair is solved.
    r->trigger = isTrigger;
    if (r->fixture) r->fixture->SetSensor(isTrigger);
}

bool PhysicsWorld::IsColliderTrigger(ColliderId id) const {
    const ColliderRec* r = m_state->colliders.Get(id);
    return r && r->trigger;
}

void PhysicsWorld::SetColliderLayer(ColliderId id, uint8_t layer, uint32_t mask) {
    ColliderRec* r = m_state->colliders.Get(id);
    if (!r) return;
    layer &= 31;
    // Nothing changed, so Box2D is spared testing all of the fixture's contacts again.
    if (r->layer == layer && r->mask == mask) return;
    r->layer = layer;
    r->mask = mask;
    // A touching pair that no longer agrees gets its exit in the next step, unlike one whose
    // collider was disabled.
    m_state->Refilter(*r);
}

uint8_t PhysicsWorld::GetColliderLayer(ColliderId id) const {
    const ColliderRec* r = m_state->colliders.Get(id);
    return r ? r->layer : 0;
}

uint32_t PhysicsWorld::GetColliderMask(ColliderId id) const {
    const ColliderRec* r = m_state->colliders.Get(id);
    return r ? r->mask : 0;
}

uint64_t PhysicsWorld::GetColliderUserData(ColliderId id) const {
    const ColliderRec* r = m_state->colliders.Get(id);
    return r ? r->userData : 0;
}

void PhysicsWorld::SetColliderUserData(ColliderId id, uint64_t userData) {
    if (ColliderRec* r = m_state->colliders.Get(id)) r->userData = userData;
}

// ---- queries -----------------------------------------------------------------------------------

namespace {

// The return value steers Box2D's ray: -1 skips the fixture, 1 goes on over the full length, and a
// fraction shortens the ray to that point. The nearest hit uses the last, the list of all hits the
// second.
class RayCollector final : public b2RayCastCallback {
public:
    RayCollector(physics_detail::PhysicsState& s, uint32_t mask, bool all) : m_s(s), m_mask(mask), m_all(all) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        const ColliderRec* r = m_s.Rec(f);
        // Box2D reports sensors too, and in no particular order.
        if (!r || !m_s.Live(*r) || f->IsSensor() || !(m_mask & physics_detail::LayerBit(r->layer))) return -1.0f;
        RayHit h;
        h.collider = m_s.RefOf(m_s.IdOf(f));
        h.point = m_s.scale.FromB2(point);
        h.normal = PhysicsScale::Plain(normal);
        h.distance = fraction;  // scaled to units by the caller
        if (m_all) {
            m_s.rayHits.push_back(h);
            return 1.0f;
        }
        if (!found || fraction < best.distance) {
            best = h;
            found = true;
        }
        return fraction;  // clip: only nearer hits are reported from now on
    }
    RayHit best;
    bool found = false;

private:
    physics_detail::PhysicsState& m_s;
    uint32_t m_mask;
    bool m_all;
};

// Gives the ray's ends in metres. The direction may have any length: from (1,0) along (0,5) with
// length 2, the ray ends at (1,2). A zero direction or length is refused, because Box2D asserts on
// a ray without extent.
bool RayEnds(const physics_detail::PhysicsState& s, Vec2 origin, Vec2 direction, float length, b2Vec2& p1, b2Vec2& p2) {
    Vec2 dir = direction.Normalized();
    if (dir == Vec2{} || !(length > 0) || !std::isfinite(length) || !std::isfinite(origin.x) ||
        !std::isfinite(origin.y))
        return false;
    p1 = s.scale.ToB2(origin);
    p2 = s.scale.ToB2(origin + dir * length);
    return true;
}

}  // namespace

// Finds fixtures only, since query colliders are not in Box2D's tree. On a miss, hit is left as it
// was.
bool PhysicsWorld::RayCast(Vec2 origin, Vec2 direction, float length, uint32_t layerMask, RayHit& hit) const {
    auto& s = *m_state;
    b2Vec2 p1, p2;
    if (!RayEnds(s, origin, direction, length, p1, p2)) return false;
    RayCollector cb(s, layerMask, false);
    s.world.RayCast(&cb, p1, p2);
    if (!cb.found) return false;
    hit = cb.best;
    // The collector stored the fraction of the ray: 0.25 on a ray of 8 units is a distance of 2.
    hit.distance = cb.best.distance * length;
    return true;
}

int PhysicsWorld::RayCastAll(Vec2 origin, Vec2 direction, float length, uint32_t layerMask,
                             std::span<RayHit> out) const {
    auto& s = *m_state;
    b2Vec2 p1, p2;
    if (out.empty() || !RayEnds(s, origin, direction, length, p1, p2)) return 0;
    s.rayHits.clear();
    RayCollector cb(s, layerMask, true);
    s.world.RayCast(&cb, p1, p2);
    // All hits are collected before they are cut to the size of out, so a short span gets the
    // nearest ones. Fractions of the same ray sort just as distances do.
    std::sort(s.rayHits.begin(), s.rayHits.end(),
              [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
    int n = int(std::min(out.size(), s.rayHits.size()));
    for (int i = 0; i < n; ++i) {
        out[size_t(i)] = s.rayHits[size_t(i)];
        out[size_t(i)].distance *= length;
    }
    return n;
}

namespace {
// Works in two passes: the tree gives fixtures whose bounds meet the shape's, then the exact test
// decides. When out is full the rest is dropped, and as the tree has no order by distance, those
// kept need not be the nearest. Query colliders are never found.
int Overlap(physics_detail::PhysicsState& s, const b2Shape& shape, const b2Transform& xf, uint32_t mask,
            std::span<ColliderRef> out, bool includeTriggers) {
    if (out.empty()) return 0;
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    s.candidates.clear();
    physics_detail::CollectFixtures collect(s, nullptr, mask, includeTriggers);
    s.world.QueryAABB(&collect, box);
    int n = 0;
    for (b2Fixture* f : s.candidates) {
        if (size_t(n) >= out.size()) break;
        if (b2TestOverlap(&shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform()))
            out[size_t(n++)] = s.RefOf(s.IdOf(f));
    }
    return n;
}
}  // namespace

int PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask, std::span<ColliderRef> out,
                             bool includeTriggers) const {
    if (!(size.x > 0) || !(size.y > 0)) return 0;
    auto& s = *m_state;
    b2PolygonShape box;
    // The box is built around the origin; centre and angle come in through the transform.
    box.SetAsBox(s.scale.ToB2(size.x * 0.5f), s.scale.ToB2(size.y * 0.5f));
    b2Transform xf;
    xf.Set(s.scale.ToB2(center), PhysicsScale::ToRadians(angleDegrees));
    return Overlap(s, box, xf, layerMask, out, includeTriggers);
}

int PhysicsWorld::OverlapCircle(Vec2 center, float radius, uint32_t layerMask, std::span<ColliderRef> out,
                                bool includeTriggers) const {
    if (!(radius > 0)) return 0;
    auto& s = *m_state;
    b2CircleShape circle;
    circle.m_radius = s.scale.ToB2(radius);
    b2Transform xf;
    xf.Set(s.scale.ToB2(center), 0);
    return Overlap(s, circle, xf, layerMask, out, includeTriggers);
}

int PhysicsWorld::BodyCount() const { return int(m_state->bodies.Count()); }
// Counts both kinds, because query colliders live in the same pool.
int PhysicsWorld::ColliderCount() const { return int(m_state->colliders.Count()); }
int PhysicsWorld::QueryColliderCount() const { return int(m_state->queries.size()); }

}  // namespace eng
