/*
 * Ties a bullet component's lifetime, shape and jumps to its pooled record in the physics world.
 * Create and destroy attach and detach the record, enable and disable ask for the object's active
 * state to be refreshed, and the remaining calls push shape or pose through the stored id. With no
 * current PhysicsLinks, the physics part of each call is skipped.
 */
#include "Engine/Physics/QueryCollider.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/PhysicsLinks.h"

namespace eng {

QueryColliderDef QueryCollider::MakeDef(const PhysicsLinks& system) const {
    QueryColliderDef def;
    def.shape = shape;
    def.radius = radius;
    def.size = size;
    def.offset = offset;
    def.position = gameObject()->transform().Position().xy();
    def.angleDegrees = gameObject()->transform().RotationZ();
    def.isTrigger = isTrigger;
    def.layer = uint8_t(m_layer);
    def.mask = system.LayerMask(m_layer);
    def.userData = PhysicsLinks::UserDataOf(*this);
    return def;
}

void QueryCollider::Refresh() {
    PhysicsLinks* p = PhysicsLinks::Current();
    if (!p) return;
    p->Physics().ReshapeQueryCollider(m_collider, MakeDef(*p));
    // Set separately from the shape: if the reshape is refused, the old shape stays but the
    // trigger flag still changes.
    p->Physics().SetColliderTrigger(m_collider, isTrigger);
}

void QueryCollider::Place(Vec2 position) { Place(position, transform().RotationZ()); }

void QueryCollider::Place(Vec2 position, float angleDegrees) {
    transform().SetPosition(position);
    transform().SetRotationZ(angleDegrees);
    // Cancels a pending jump, which would land later and swallow the sweep. Placed at x = 1 and
    // then moved to x = 3, the bullet must sweep from 1 to 3, not reappear at 3.
    m_teleport = false;
    if (PhysicsLinks* p = PhysicsLinks::Current())
        p->Physics().SetQueryPose(m_collider, transform().Position().xy(), angleDegrees);
}

void QueryCollider::OnCreate() {
    if (PhysicsLinks* p = PhysicsLinks::Current()) p->AttachQuery(*this);
}

void QueryCollider::OnEnable() {
    // Same call as in OnDisable: it passes the object, not a new state.
    if (PhysicsLinks* p = PhysicsLinks::Current()) p->RefreshActive(*gameObject());
}

void QueryCollider::OnDisable() {
    if (PhysicsLinks* p = PhysicsLinks::Current()) p->RefreshActive(*gameObject());
}

void QueryCollider::OnDestroy() {
    if (PhysicsLinks* p = PhysicsLinks::Current()) p->DetachQuery(*this);
}

void QueryCollider::Describe(Fields<QueryCollider>& f) {
    f.Field("shape", &QueryCollider::shape);
    f.Field("radius", &QueryCollider::radius, Range(0.001, 1000));
    f.Field("size", &QueryCollider::size, Range(0.001, 1000));
    f.Field("offset", &QueryCollider::offset, Range(-1000, 1000));
    f.Field("isTrigger", &QueryCollider::isTrigger);
}

ENG_REGISTER_COMPONENT(QueryCollider)

}  // namespace eng
