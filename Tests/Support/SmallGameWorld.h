#pragma once
// The small headless world the scenario tests of one part of the game share (guns, enemies,
// hazards, the player): a world with physics only (input on request; no renderer, audio or UI),
// the built templates, the game's clock and messages cleared, failed game asserts kept quiet,
// and frames run as the game instance runs them: the game clock first, then the world.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/AssetPaths.h"
#include "Engine/Core/World.h"
#include "Engine/Data/Template.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameInstance.h"
#include "Global/GameStatics.h"

namespace gametest {

constexpr float kFrame = 1.0f / 60.0f;

class SmallGameWorld : public ::testing::Test {
protected:
    void SetUp() override {
        eng::AssetPaths::SetRoot(QUELLAN_BUILD_ASSETS);
        GAssert::SetReportFailures(false);
        ResetClockAndMessages();
    }
    void TearDown() override {
        ResetClockAndMessages();
        GAssert::SetReportFailures(true);
    }

    /// An input system in this world too (scripted values, fingers, on-screen sticks). Only the
    /// worlds that ask have one: the game reads the current input system wherever there is one.
    eng::InputSystem& AddInput() {
        world.AddSystem(&m_input.emplace());
        return *m_input;
    }

    /// A disabled game instance: it only tells the game code which game runs and where the
    /// player is; it neither starts nor ticks.
    GameInstance* AddGameInstance() {
        eng::GameObject* root = world.CreateObject(std::string(GameInstance::s_sObjectName));
        gameInstance = root->AddComponent<GameInstance>();
        gameInstance->SetEnabled(false);
        return gameInstance;
    }

    /// One frame as the game runs it: the game clock first, then the world's frame.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            TimerManager::Update(kFrame);
            world.RunFrame(kFrame, false);
        }
    }

    /// One copy of a built template; fails the test when it does not load.
    eng::GameObject* Instance(std::string_view name, eng::Vec3 at = {}, eng::GameObject* parent = nullptr) {
        std::string error;
        eng::Prefab prefab = eng::Prefab::Load(name, &error);
        EXPECT_TRUE(prefab.IsValid()) << name << ": " << error;
        if (!prefab.IsValid()) return nullptr;
        eng::GameObject* o = eng::Instantiate(prefab, at, {}, parent);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }

    /// A static box collider with this name and tag (solid unless bTrigger).
    eng::GameObject* Block(const char* name, std::string_view tag, eng::Vec2 at, eng::Vec2 size,
                           bool bTrigger = false) {
        eng::GameObject* o = world.CreateObject(name);
        o->tag = std::string(tag);
        o->transform().SetPosition(eng::Vec3{at, 0});
        world.BeginConstruction();  // the size is set before the collider is made
        auto* box = o->AddComponent<eng::BoxCollider>();
        box->size = size;
        box->isTrigger = bTrigger;
        world.EndConstruction();
        return o;
    }
    /// A static solid box named after its tag.
    eng::GameObject* Block(const char* tag, eng::Vec2 at, eng::Vec2 size) { return Block(tag, tag, at, size); }

private:
    // The input system outlives the world: on-screen sticks leave it as their objects go.
    std::optional<eng::InputSystem> m_input;

protected:
    eng::World world;
    eng::PhysicsSystem physics{&world};
    GameInstance* gameInstance = nullptr;

private:
    // Whatever an earlier test or game left behind: globals, clocks, messages, hooks.
    static void ResetClockAndMessages() {
        GameStatics::ResetToProcessStart();
        TimerManager::SetDefaults(1.0f, 1.0f);
    }
};

}  // namespace gametest
