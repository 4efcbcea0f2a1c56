#pragma once
// A world with the physics system and helpers to build small scenes in code.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Physics/QueryCollider.h"
#include "Engine/Physics/Rigidbody.h"

namespace physics_test {

using namespace eng;

/// Records every contact and trigger hook its object hears.
class Recorder : public Component {
public:
    struct Event {
        std::string kind;
        std::string other;
        Vec2 point, normal;
    };
    std::vector<Event> events;
    std::function<void(const Contact&)> onEnter;  // runs on OnContactEnter and OnTriggerEnter

    int Count(const std::string& kind) const {
        int n = 0;
        for (auto& e : events) n += e.kind == kind;
        return n;
    }
    const Event* First(const std::string& kind) const {
        for (auto& e : events)
            if (e.kind == kind) return &e;
        return nullptr;
    }
    void OnContactEnter(const Contact& c) override {
        Add("Enter", c);
        if (onEnter) onEnter(c);
    }
    void OnContactStay(const Contact& c) override { Add("Stay", c); }
    void OnContactExit(const Contact& c) override { Add("Exit", c); }
    void OnTriggerEnter(const Contact& c) override {
        Add("TriggerEnter", c);
        if (onEnter) onEnter(c);
    }
    void OnTriggerStay(const Contact& c) override { Add("TriggerStay", c); }
    void OnTriggerExit(const Contact& c) override { Add("TriggerExit", c); }

private:
    void Add(const char* kind, const Contact& c) {
        events.push_back({kind, c.other ? c.other->name : "?", c.point, c.normal});
    }
};

/// Moves its object by `velocity` every fixed step: through its Rigidbody if it has one,
/// else by moving the transform (query colliders, door panels).
class Mover : public Component {
public:
    Vec2 velocity{};
    void OnFixedStep() override {
        const float dt = World::Current().time().fixedDeltaTime;
        if (auto* rb = GetComponent<Rigidbody>()) rb->MovePosition(rb->Position() + velocity * dt);
        else transform().SetPosition(transform().Position().xy() + velocity * dt);
    }
};

/// Adds a component set up before its OnCreate runs (as a scene file would set its fields).
template <class T, class Setup>
T* Add(GameObject* o, Setup&& setup) {
    auto c = std::make_unique<T>();
    setup(*c);
    return static_cast<T*>(o->AddComponent(std::move(c)));
}

class PhysicsScene : public ::testing::Test {
protected:
    World world;
    PhysicsSystem physics{&world};

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.RunFrame(1.0f / 60.0f, false);
    }
    GameObject* Object(const std::string& name, Vec2 pos, int layer = 0) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(pos);
        o->layer = layer;
        return o;
    }
    /// A static box (wall) of the given full size.
    GameObject* Wall(const std::string& name, Vec2 pos, Vec2 size, int layer = 0, bool trigger = false) {
        GameObject* o = Object(name, pos, layer);
        Add<BoxCollider>(o, [&](BoxCollider& b) {
            b.size = size;
            b.isTrigger = trigger;
        });
        return o;
    }
    /// A dynamic circle moved with MovePosition at `velocity`.
    GameObject* Ship(const std::string& name, Vec2 pos, float radius, Vec2 velocity, int layer = 0) {
        GameObject* o = Object(name, pos, layer);
        Add<Rigidbody>(o, [](Rigidbody& rb) { rb.fixedRotation = true; });
        Add<CircleCollider>(o, [&](CircleCollider& c) { c.radius = radius; });
        o->AddComponent<Mover>()->velocity = velocity;
        return o;
    }
    /// A query-collider bullet moving at `velocity` by its transform.
    GameObject* Bullet(const std::string& name, Vec2 pos, float radius, Vec2 velocity, int layer = 0) {
        GameObject* o = Object(name, pos, layer);
        Add<QueryCollider>(o, [&](QueryCollider& q) { q.radius = radius; });
        o->AddComponent<Mover>()->velocity = velocity;
        return o;
    }
    static Recorder* Rec(GameObject* o) {
        if (auto* r = o->GetComponent<Recorder>()) return r;
        return o->AddComponent<Recorder>();
    }
};

}  // namespace physics_test
