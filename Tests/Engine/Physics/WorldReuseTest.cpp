// A physics world that has emptied (the level of one game unloaded before the next loads) gives
// the next game what a new world would: the same handles and the same simulation, so a kept
// game played again later in the process plays as it did.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Physics/PhysicsWorld.h"

namespace {

using eng::BodyId;
using eng::ColliderId;
using eng::PhysicsWorld;

struct Played {
    std::vector<BodyId> bodies;
    std::vector<ColliderId> colliders;
    std::vector<eng::Vec2> positions;
    std::vector<uint64_t> eventSides;  // user data of each event's own side, in the order sent
};

struct SidesHeard final : eng::ContactListener {
    std::vector<uint64_t>* sides = nullptr;
    void OnContactEvent(const eng::ContactEvent& e) override { sides->push_back(e.self.userData); }
};

/// Two crates falling onto a floor and into each other, a bullet, and two bullets flying into
/// each other, for a second.
Played PlayScene(PhysicsWorld& world) {
    Played out;
    SidesHeard heard;
    heard.sides = &out.eventSides;
    world.SetContactListener(&heard);
    auto body = [&](eng::BodyType type, eng::Vec2 at, eng::Vec2 size) {
        eng::BodyDef def;
        def.type = type;
        def.position = at;
        const BodyId id = world.CreateBody(def);
        eng::ColliderDef box;
        box.size = size;
        out.bodies.push_back(id);
        out.colliders.push_back(world.CreateCollider(id, box));
    };
    body(eng::BodyType::Static, {0, -2}, {10, 0.5f});
    body(eng::BodyType::Dynamic, {0, 0}, {1, 1});
    body(eng::BodyType::Dynamic, {0.4f, 1.5f}, {1, 1});
    eng::QueryColliderDef bullet;
    bullet.position = {-3, -1};
    out.colliders.push_back(world.CreateQueryCollider(bullet));
    auto flying = [&](float x, uint64_t userData) {
        eng::QueryColliderDef def;
        def.radius = 0.1f;
        def.position = {x, 0};
        def.userData = userData;
        return world.CreateQueryCollider(def);
    };
    const ColliderId left = flying(3, 1), right = flying(4, 2);
    out.colliders.insert(out.colliders.end(), {left, right});
    for (int i = 0; i < 60; ++i) {
        world.MoveQuery(left, world.GetQueryPosition(left) + eng::Vec2{0.02f, 0});
        world.MoveQuery(right, world.GetQueryPosition(right) - eng::Vec2{0.02f, 0});
        world.Step(1.0f / 60.0f);
    }
    for (BodyId id : out.bodies) out.positions.push_back(world.GetPosition(id));
    world.SetContactListener(nullptr);
    return out;
}

void Empty(PhysicsWorld& world, const Played& played) {
    for (ColliderId id : played.colliders) world.DestroyCollider(id);
    for (BodyId id : played.bodies) world.DestroyBody(id);
}

TEST(PhysicsWorldReuse, AWorldThatEmptiedPlaysTheNextSceneAsANewWorld) {
    eng::WorldDef def;
    def.gravity = {0, -10};
    PhysicsWorld fresh(def);
    const Played first = PlayScene(fresh);

    PhysicsWorld used(def);
    // Another scene before, made and removed in another order, leaves the handle pools and the
    // broadphase with a history.
    const Played before = PlayScene(used);
    Played reversed = before;
    std::swap(reversed.bodies.front(), reversed.bodies.back());
    Empty(used, reversed);
    ASSERT_EQ(used.BodyCount(), 0);
    const Played again = PlayScene(used);

    EXPECT_EQ(again.positions, first.positions) << "the simulation of a new world";
    ASSERT_FALSE(first.eventSides.empty()) << "the two bullets meet";
    EXPECT_EQ(again.eventSides, first.eventSides) << "the bullets' events in a new world's order";
    for (size_t i = 0; i + 1 < first.colliders.size(); ++i)
        EXPECT_EQ(again.colliders[i].Packed() < again.colliders[i + 1].Packed(),
                  first.colliders[i].Packed() < first.colliders[i + 1].Packed())
            << "handles ordered as a new world's, " << i;
    for (BodyId id : before.bodies) EXPECT_FALSE(used.IsValid(id)) << "an old handle stays dead";
    for (ColliderId id : before.colliders) EXPECT_FALSE(used.IsQueryCollider(id)) << "an old handle stays dead";
    EXPECT_EQ(used.Gravity(), def.gravity) << "the settings stay";
}

}  // namespace
