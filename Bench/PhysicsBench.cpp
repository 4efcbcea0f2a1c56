// A busy wave: enemies (dynamic circles moved to a position each step) wander an arena walled
// on four sides while bullets (query colliders) cross it, hitting walls and
// enemies and coming back in from the middle. Reports the time of one frame with one fixed
// step, and the heap allocations per step after warm-up (the target is 0).
//
// Box2D solves each island of touching bodies in a fixed 100 KB stack and falls back to malloc
// for the rest: a jam of a few hundred touching contacts (a whole wave pressed together)
// allocates every step. The enemies here re-pick their goal when blocked, as wandering
// enemies in the game do, so the wave never jams.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "Engine/Core/World.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Physics/QueryCollider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Support/AllocCounter.h"

namespace {

using namespace eng;

constexpr Vec2 kArenaHalf{1.92f, 1.08f};  // one room
constexpr int kWallLayer = 0, kEnemyLayer = 1, kBulletLayer = 2;

struct Lcg {
    uint32_t state = 12345;
    float Next01() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 24);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next01(); }
    Vec2 InArena(float margin) {
        return {Range(-kArenaHalf.x + margin, kArenaHalf.x - margin),
                Range(-kArenaHalf.y + margin, kArenaHalf.y - margin)};
    }
};
Lcg g_random;

class WanderingEnemy : public Component {
public:
    void OnFixedStep() override {
        auto* rb = GetComponent<Rigidbody>();
        Vec2 pos = rb->Position();
        // A new goal when reached, or after two seconds of being blocked by the crowd.
        if (Vec2::Distance(pos, m_target) < 0.05f || ++m_stepsOnGoal > 120) {
            m_target = g_random.InArena(0.2f);
            m_stepsOnGoal = 0;
        }
        rb->MovePosition(MoveTowards(pos, m_target, 0.8f / 60.0f));
    }
    Vec2 m_target{};
    int m_stepsOnGoal = 0;
};

class FlyingBullet : public Component {
public:
    void OnFixedStep() override {
        Vec2 pos = transform().Position().xy() + m_velocity * (1.0f / 60.0f);
        if (std::fabs(pos.x) > kArenaHalf.x + 0.1f || std::fabs(pos.y) > kArenaHalf.y + 0.1f) Relaunch();
        else transform().SetPosition(pos);
    }
    void OnContactEnter(const Contact&) override { Relaunch(); }
    void Relaunch() {
        GetComponent<QueryCollider>()->Place(g_random.InArena(0.5f));
        m_velocity = Vec2::FromAngleDegrees(g_random.Range(0, 360)) * 10.0f;
    }
    Vec2 m_velocity{};
};

template <class T, class Setup>
T* Add(GameObject* o, Setup&& setup) {
    auto c = std::make_unique<T>();
    setup(*c);
    return static_cast<T*>(o->AddComponent(std::move(c)));
}

void BuildWave(World& world, PhysicsSystem& physics, int enemies, int bullets) {
    physics.SetLayerCollision(kBulletLayer, kBulletLayer, false);
    const Vec2 walls[4][2] = {{{0, kArenaHalf.y}, {kArenaHalf.x * 2, 0.04f}},
                              {{0, -kArenaHalf.y}, {kArenaHalf.x * 2, 0.04f}},
                              {{kArenaHalf.x, 0}, {0.04f, kArenaHalf.y * 2}},
                              {{-kArenaHalf.x, 0}, {0.04f, kArenaHalf.y * 2}}};
    for (auto& w : walls) {
        GameObject* o = world.CreateObject("Wall");
        o->layer = kWallLayer;
        o->tag = "Environment";
        o->transform().SetPosition(w[0]);
        Add<BoxCollider>(o, [&](BoxCollider& b) { b.size = w[1]; });
    }
    for (int i = 0; i < enemies; ++i) {
        GameObject* o = world.CreateObject("Enemy");
        o->layer = kEnemyLayer;
        o->tag = "Enemy";
        o->transform().SetPosition(g_random.InArena(0.2f));
        Add<Rigidbody>(o, [](Rigidbody& rb) {
            rb.fixedRotation = true;
            rb.gravityScale = 0;
        });
        Add<CircleCollider>(o, [](CircleCollider& c) { c.radius = 0.06f; });
        o->AddComponent<WanderingEnemy>()->m_target = g_random.InArena(0.2f);
    }
    for (int i = 0; i < bullets; ++i) {
        GameObject* o = world.CreateObject("Bullet");
        o->layer = kBulletLayer;
        o->tag = "PlayerBullet";
        o->transform().SetPosition(g_random.InArena(0.5f));
        Add<QueryCollider>(o, [](QueryCollider& q) {
            q.shape = ShapeType::Box;
            q.size = {0.04f, 0.02f};
        });
        o->AddComponent<FlyingBullet>()->m_velocity = Vec2::FromAngleDegrees(g_random.Range(0, 360)) * 10.0f;
    }
}

void BM_WaveOfEnemiesAndBullets(benchmark::State& state) {
    World world;
    PhysicsSystem physics(&world);
    BuildWave(world, physics, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 300; ++i) world.RunFrame(1.0f / 60.0f, false);  // warm-up: pools, trees, contacts

    uint64_t steps = 0, allocs = 0;
    for (auto _ : state) {
        // Counted around the frame only: the benchmark's own loop allocates at its ends.
        const uint64_t before = AllocCounter::Count();
        world.RunFrame(1.0f / 60.0f, false);
        allocs += AllocCounter::Count() - before;
        ++steps;
    }
    state.counters["allocs/step"] = steps ? double(allocs) / double(steps) : 0.0;
    state.counters["allocs"] = double(allocs);
    state.counters["steps"] = double(steps);
    state.counters["bodies"] = physics.Physics().BodyCount();
    state.counters["queries"] = physics.Physics().QueryColliderCount();
}
// A game B wave, and the engine's own yardstick of 300 bodies and 500 bullets.
BENCHMARK(BM_WaveOfEnemiesAndBullets)
    ->ArgNames({"enemies", "bullets"})
    ->Args({150, 400})
    ->Args({300, 500})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
