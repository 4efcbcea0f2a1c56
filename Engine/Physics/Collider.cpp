/*
 * Builds physics collider definitions from component fields and the object's scale, and passes
 * lifecycle changes to the current PhysicsLinks. MakeDef fills in what the colliders share and
 * leaves the shape to each class's FillShape; Refresh uses it to reshape an existing collider.
 * Without a current PhysicsLinks the lifecycle hooks do nothing. The Describe functions list the
 * fields with their ranges, shared ones first.
 */
#include "Engine/Physics/Collider.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Physics/PhysicsLinks.h"

namespace eng {

ColliderDef Collider::MakeDef(const PhysicsLinks& system) const {
    ColliderDef def;
    Vec3 s3 = gameObject()->transform().LossyScale();
    Vec2 scale{s3.x, s3.y};
    // The sign of the scale is kept, so on an object mirrored in x an x offset of 2 becomes -2.
    def.offset = Vec2{offset.x * scale.x, offset.y * scale.y};
    FillShape(def, scale);
    def.isTrigger = isTrigger;
    def.friction = friction;
    def.restitution = restitution;
    def.density = density;
    int layer = PhysicsLinks::LayerOf(*gameObject());
    def.layer = uint8_t(layer);
    def.mask = system.LayerMask(layer);
    def.userData = PhysicsLinks::UserDataOf(*this);
    return def;
}

void Collider::OnCreate() {
    if (PhysicsLinks* p = PhysicsLinks::Current()) p->AttachCollider(*this);
}

void Collider::OnEnable() {
    if (PhysicsLinks* p = PhysicsLinks::Current()) p->EnableReused(*gameObject());
}

void Collider::OnDisable() {
    if (PhysicsLinks* p = PhysicsLinks::Current()) p->RefreshActive(*gameObject());
}

void Collider::OnDestroy() {
    if (PhysicsLinks* p = PhysicsLinks::Current()) p->DetachCollider(*this);
}

void Collider::Refresh() {
    PhysicsLinks* p = PhysicsLinks::Current();
    if (!p || !p->Physics().IsValid(m_collider)) return;
    ColliderDef def = MakeDef(*p);
    p->Physics().ReshapeCollider(m_collider, def);
}

void Collider::SetTrigger(bool trigger) {
    // The field is set even without physics, so a later MakeDef builds its definition with the new
    // value.
    isTrigger = trigger;
    if (PhysicsLinks* p = PhysicsLinks::Current()) p->Physics().SetColliderTrigger(m_collider, trigger);
}

void Collider::DescribeCommon(Fields<Collider>& f) {
    f.Field("offset", &Collider::offset, Range(-1000, 1000));
    f.Field("isTrigger", &Collider::isTrigger);
    f.Field("friction", &Collider::friction, Range(0, 100));
    f.Field("restitution", &Collider::restitution, Range(0, 1));
    f.Field("density", &Collider::density, Range(0, 1000));
}

void BoxCollider::FillShape(ColliderDef& def, Vec2 scale) const {
    def.shape = ShapeType::Box;
    // Absolute scale keeps a mirrored box's size positive: width 3 at scale -2 gives 6.
    def.size = Vec2{size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
}

void BoxCollider::Describe(Fields<BoxCollider>& f) {
    auto base = f.As<Collider>();
    DescribeCommon(base);
    f.Field("size", &BoxCollider::size, Range(0.01, 1000));
}

void CircleCollider::FillShape(ColliderDef& def, Vec2 scale) const {
    def.shape = ShapeType::Circle;
    // A circle can't stretch, so the larger axis wins: radius 0.5 at scale (2, -3) gives 1.5.
    def.radius = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

void CircleCollider::Describe(Fields<CircleCollider>& f) {
    auto base = f.As<Collider>();
    DescribeCommon(base);
    f.Field("radius", &CircleCollider::radius, Range(0.001, 1000));
}

void PolygonCollider::FillShape(ColliderDef& def, Vec2 scale) const {
    def.shape = ShapeType::Polygon;
    def.pointCount = int(points.size());
    // The count is already set, but no corner is copied, which keeps the loop from writing more
    // than kMaxPolygonPoints entries.
    if (points.size() > size_t(kMaxPolygonPoints)) return;  // the adapter reports the count
    for (size_t i = 0; i < points.size(); ++i) def.points[i] = Vec2{points[i].x * scale.x, points[i].y * scale.y};
}

void PolygonCollider::Describe(Fields<PolygonCollider>& f) {
    auto base = f.As<Collider>();
    DescribeCommon(base);
    f.Field("points", &PolygonCollider::points, ListSize(3, kMaxPolygonPoints), Range(-1000, 1000));
}

// Collider itself is abstract, so just the concrete classes are registered.
ENG_REGISTER_COMPONENT(BoxCollider)
ENG_REGISTER_COMPONENT(CircleCollider)
ENG_REGISTER_COMPONENT(PolygonCollider)

}  // namespace eng
