/*
 * Gives the enemy tests a fresh world per test and answers the questions that movers and enemies
 * put through their contexts. The context lambdas read the statics in Stage at the moment of the
 * call, so a test can flip a flag halfway and the next query sees it. An object handed to the wave
 * is recorded and enters its room at once. SetUp must install the sources before a test spawns
 * anything, and TearDown takes them out again.
 */
#pragma once
// The small headless world (Support/SmallGameWorld.h) for the enemies, with a stand-in ship the
// movers and enemies see through their contexts, and a stand-in wave that records what the
// spawners hand it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/AssetPaths.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/World.h"
#include "Engine/Data/Template.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Physics/Rigidbody.h"
#include "Game/NPC/EnemyContext.h"
#include "Game/Transforms/MoverContext.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"
#include "Support/SmallGameWorld.h"

namespace enemytest {

using gametest::kFrame;

// The members are static so that the context lambdas can reach them without capturing the fixture.
// Being static, they outlive a test, which is why SetUp assigns each one again.
struct Stage {
    inline static eng::Ref<eng::GameObject> s_goPlayer;
    inline static bool s_bPlayerAlive = true;
    inline static bool s_bQuellan = false;
    inline static bool s_bWaveFull = false;
    inline static std::vector<eng::Ref<eng::GameObject>> s_aWave;
};

class EnemiesWorld : public gametest::SmallGameWorld {
protected:
    eng::GameObject* player = nullptr;

    void SetUp() override {
        SmallGameWorld::SetUp();
        // A fixed seed makes the random draws repeat from run to run, so tests that loop over
        // random decisions give the same result.
        eng::Random::Global().SetSeed(1234);

        player = world.CreateObject("Player");
        player->tag = "Player";
        Stage::s_goPlayer = player;
        Stage::s_bPlayerAlive = true;
        Stage::s_bQuellan = false;
        Stage::s_bWaveFull = false;
        Stage::s_aWave.clear();

        MoverContext::Sources movers;
        movers.playerObject = [] { return Stage::s_goPlayer.Get(); };
        movers.playerIsAlive = [] { return Stage::s_bPlayerAlive; };
        movers.isQuellan = [] { return Stage::s_bQuellan; };
        movers.playerTrajectory = [] { return eng::Vec2{}; };
        MoverContext::SetSources(movers);

        EnemyContext::Sources enemies;
        enemies.playerIsAlive = [] { return Stage::s_bPlayerAlive; };
        enemies.playerMovementSpeed = [] { return 0.75f; };
        // OnRoomEnter runs inside this call: whoever adds an object gets it back already entered.
        enemies.addRoomObject = [](eng::GameObject* go) {
            Stage::s_aWave.emplace_back(go);
            EnemyContext::ForEachRoomObject(go, [](IRoom_EnemyObject& ro) { ro.OnRoomEnter(); });
        };
        enemies.canAddRoomObject = [] { return !Stage::s_bWaveFull; };
        EnemyContext::SetSources(enemies);
    }
    void TearDown() override {
        MoverContext::ResetSources();
        EnemyContext::ResetSources();
        SmallGameWorld::TearDown();
    }

    // The added half rounds to the nearest frame: 0.25 s gives 15.5, cut to 15. Without it a
    // product just below a whole number would lose a frame.
    void Seconds(float s) { Frame(static_cast<int>(s * 60.0f + 0.5f)); }

    /// The template's component, after its first frame (so OnStart has run).
    template <class T>
    T* Spawned(std::string_view name, eng::Vec3 at = {}) {
        eng::GameObject* o = Instance(name, at);
        return o ? o->GetComponent<T>() : nullptr;
    }

    static void RoomEnter(eng::GameObject* go) {
        EnemyContext::ForEachRoomObject(go, [](IRoom_EnemyObject& ro) { ro.OnRoomEnter(); });
    }
    // The flag drops before the callbacks run, so an object that asks its context while handling
    // the death already finds the player dead.
    static void PlayerDied(eng::GameObject* go) {
        Stage::s_bPlayerAlive = false;
        EnemyContext::ForEachRoomObject(go, [](IRoom_EnemyObject& ro) { ro.OnPlayerHasDied(); });
    }
    static void PlayerRespawned(eng::GameObject* go) {
        Stage::s_bPlayerAlive = true;
        EnemyContext::ForEachRoomObject(go, [](IRoom_EnemyObject& ro) { ro.OnPlayerRespawn(); });
    }

    /// Live objects whose name is `name`.
    int CountNamed(std::string_view name) const {
        int n = 0;
        // Goes through all loaded scenes, and skips objects already marked for destruction even if
        // they are still listed.
        for (size_t s = 0; s < world.SceneCount(); ++s)
            for (auto& o : world.SceneAt(s)->Objects())
                if (!o->IsDestroying() && o->IsAlive() && o->name == name) ++n;
        return n;
    }
};

}  // namespace enemytest
