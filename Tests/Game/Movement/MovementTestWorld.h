#pragma once
// A small world with physics, the game clock ticking first in every frame as the game
// instance does, and a stand-in ship whose life, trajectory and room the test controls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Random.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Game/Transforms/MoverContext.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/MathUtil.h"
#include "Global/Core/TimerManager.h"

namespace movement_test {

using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

/// Ticks the game's clocks and timers before every other frame hook.
class ClockTicker : public eng::Component {
public:
    int ExecutionOrder() const override { return -1000; }
    void OnFrame() override { TimerManager::Update(); }
};

/// What the stand-in ship reports; one set per test.
struct StandInShip {
    eng::Ref<GameObject> object;
    eng::Ref<eng::Component> state;
    bool alive = true;
    bool locked = false;  // a room transition or the ending holds it: alive but may not move
    Vec2 trajectory{};
    bool quellan = true;
    Vec2 roomOrigin{};
    std::vector<EGameSFX> sounds;
};
inline StandInShip* g_ship = nullptr;

class MovementWorld : public ::testing::Test {
public:  // the table-driven tests build their cases through the fixture
    static constexpr float kFrame = 1.0f / 60.0f;

    eng::World world;
    eng::PhysicsSystem physics{&world};
    StandInShip ship;
    GameObject* player = nullptr;

    void SetUp() override {
        TimerManager::ClearAll();
        TimerManager::SetDefaults(1.0f, 1.0f);
        GAssert::SetReportFailures(false);
        eng::Random::Global().SetSeed(1234);
        world.CreateObject("Clock")->AddComponent<ClockTicker>();
        player = world.CreateObject("Player");
        player->tag = "Player";
        ship.object = player;
        ship.state = player->AddComponent<eng::Component>();
        g_ship = &ship;
        MoverContext::Sources s;
        s.playerObject = [] { return g_ship->object.Get(); };
        s.playerState = [] { return g_ship->state.Get(); };
        s.playerTrajectory = [] { return g_ship->trajectory; };
        s.playerIsAlive = [] { return g_ship->alive; };
        s.playerMayMove = [] { return g_ship->alive && !g_ship->locked; };
        s.isQuellan = [] { return g_ship->quellan; };
        s.roomOrigin = [] { return g_ship->roomOrigin; };
        s.playSfxAt = [](Vec3, EGameSFX sfx) { g_ship->sounds.push_back(sfx); };
        MoverContext::SetSources(s);
        // The room clamps and reflections read the same room as the movers.
        MathUtil::SetRoomOriginSource([] { return g_ship->roomOrigin; });
    }
    void TearDown() override {
        MoverContext::ResetSources();
        MathUtil::SetRoomOriginSource(nullptr);
        g_ship = nullptr;
        TimerManager::ClearAll();
        TimerManager::SetDefaults(1.0f, 1.0f);
        GAssert::SetReportFailures(true);
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.RunFrame(kFrame, false);
    }
    /// Runs frames until `seconds` more of game time have passed.
    void GameSeconds(float seconds) {
        const float end = TimerManager::fGameTime() + seconds;
        while (TimerManager::fGameTime() < end - 1e-5f) Frames();
    }
    void Pause() { TimerManager::SetGameTimeScale(0.0f); }
    void Resume() { TimerManager::SetGameTimeScale(1.0f); }

    GameObject* Object(const std::string& name, Vec3 pos = {}) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(pos);
        return o;
    }
    /// A dynamic circle body "moved to a position each step", as enemies are.
    GameObject* Body(const std::string& name, Vec2 pos, float radius = 0.05f, int layer = 0) {
        GameObject* o = Object(name, Vec3{pos, 0.0f});
        o->layer = layer;
        auto rb = std::make_unique<eng::Rigidbody>();
        rb->fixedRotation = true;
        rb->gravityScale = 0;
        o->AddComponent(std::move(rb));
        Add<eng::CircleCollider>(o, [&](eng::CircleCollider& c) { c.radius = radius; });  // sized before it is built
        return o;
    }
    GameObject* Wall(const std::string& name, Vec2 pos, Vec2 size, int layer = 0) {
        GameObject* o = Object(name, Vec3{pos, 0.0f});
        o->layer = layer;
        Add<eng::BoxCollider>(o, [&](eng::BoxCollider& b) { b.size = size; });
        return o;
    }
    /// Adds a component whose fields are set before its hooks run, as a scene file does.
    template <class T, class Setup>
    T* Add(GameObject* o, Setup&& setup) {
        auto c = std::make_unique<T>();
        setup(*c);
        return static_cast<T*>(o->AddComponent(std::move(c)));
    }
    template <class T>
    T* Add(GameObject* o) {
        return o->AddComponent<T>();
    }
};

/// Named sprites without textures: enough for a renderer to show and a test to tell apart.
struct SpriteSet {
    std::vector<eng::Sprite> sprites;
    std::vector<const eng::Sprite*> pointers;
    explicit SpriteSet(int n) : sprites(static_cast<size_t>(n)) {
        for (int i = 0; i < n; ++i) sprites[static_cast<size_t>(i)].name = std::to_string(i);
        for (auto& s : sprites) pointers.push_back(&s);
    }
    int IndexOf(const eng::Sprite* s) const {
        for (size_t i = 0; i < sprites.size(); ++i)
            if (&sprites[i] == s) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace movement_test
