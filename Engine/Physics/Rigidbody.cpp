/*
 * Passes a game object's body calls on to the current physics world, and its lifecycle events to
 * PhysicsLinks. Motion calls hand m_body to the world that Adapter finds; the lifecycle events
 * hand over the component or its game object instead, and nothing here assigns m_body. Both routes
 * look up PhysicsLinks::Current() on every call, and without one the commands do nothing while the
 * getters return a fallback.
 */
#include "Engine/Physics/Rigidbody.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/PhysicsLinks.h"

namespace eng {

namespace {
// Null when no PhysicsLinks is current, so each caller tests the result before using it.
PhysicsWorld* Adapter() {
    PhysicsLinks* p = PhysicsLinks::Current();
    return p ? &p->Physics() : nullptr;
}
}  // namespace

void Rigidbody::MovePosition(Vec2 target) {
    if (PhysicsWorld* w = Adapter()) w->MoveTo(m_body, target);
}

void Rigidbody::MovePosition(Vec2 target, float angleDegrees) {
    if (PhysicsWorld* w = Adapter()) w->MoveTo(m_body, target, angleDegrees);
}

Vec2 Rigidbody::Position() const {
    PhysicsWorld* w = Adapter();
    // The test on w comes first, so IsValid is not called through null. Without a world or a valid
    // body, the transform's x and y are the answer.
    return w && w->IsValid(m_body) ? w->GetPosition(m_body) : gameObject()->transform().Position().xy();
}

void Rigidbody::SetVelocity(Vec2 v) {
    if (PhysicsWorld* w = Adapter()) w->SetVelocity(m_body, v);
}

Vec2 Rigidbody::Velocity() const {
    PhysicsWorld* w = Adapter();
    return w ? w->GetVelocity(m_body) : Vec2{};
}

void Rigidbody::WakeUp() {
    if (PhysicsWorld* w = Adapter()) w->SetAwake(m_body, true);
}

void Rigidbody::Sleep() {
    if (PhysicsWorld* w = Adapter()) w->SetAwake(m_body, false);
}

bool Rigidbody::IsAwake() const {
    PhysicsWorld* w = Adapter();
    return w && w->IsAwake(m_body);
}

void Rigidbody::ApplySettings() {
    if (PhysicsLinks* p = PhysicsLinks::Current()) p->ApplyRigidbody(*this);
}

void Rigidbody::OnCreate() {
    if (PhysicsLinks* p = PhysicsLinks::Current()) p->AttachRigidbody(*this);
}

// Passes the whole game object, as OnDisable does, where OnCreate and OnDestroy pass just this
// component.
void Rigidbody::OnEnable() {
    if (PhysicsLinks* p = PhysicsLinks::Current()) p->EnableReused(*gameObject());
}

void Rigidbody::OnDisable() {
    if (PhysicsLinks* p = PhysicsLinks::Current()) p->RefreshActive(*gameObject());
}

void Rigidbody::OnDestroy() {
    if (PhysicsLinks* p = PhysicsLinks::Current()) p->DetachRigidbody(*this);
}

void Rigidbody::Describe(Fields<Rigidbody>& f) {
    f.Field("bodyType", &Rigidbody::bodyType);
    f.Field("gravityScale", &Rigidbody::gravityScale, Range(-100, 100));
    f.Field("fixedRotation", &Rigidbody::fixedRotation);
    f.Field("bullet", &Rigidbody::bullet);
    f.Field("linearDamping", &Rigidbody::linearDamping, Range(0, 1000));
    f.Field("angularDamping", &Rigidbody::angularDamping, Range(0, 1000));
    f.Field("allowSleep", &Rigidbody::allowSleep);
    f.Operation("WakeUp", &Rigidbody::WakeUp);
    f.Operation("Sleep", &Rigidbody::Sleep);
}

ENG_REGISTER_COMPONENT(Rigidbody)

}  // namespace eng
