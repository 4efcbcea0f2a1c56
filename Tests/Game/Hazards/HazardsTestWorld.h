#pragma once
// A small headless world for doorways, lasers and swarms: physics, the built templates, the
// game clock driven frame by frame, and a stand-in ship (tagged "Player", a driven body with a
// circle collider, a PlayerState and its hit detection) that hazards can touch and kill.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Engine/Core/AssetPaths.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Data/SceneLoader.h"
#include "Engine/Data/Template.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Physics/Rigidbody.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameStatics.h"
#include "Global/GameInstance.h"
#include "Player/PlayerHitDetection.h"
#include "Player/PlayerState.h"

namespace hazardstest {

constexpr float kFrame = 1.0f / 60.0f;

class HazardsWorld : public ::testing::Test {
protected:
    eng::LogCapture log;
    eng::World world;
    eng::PhysicsSystem physics{&world};

    void SetUp() override {
        eng::AssetPaths::SetRoot(QUELLAN_BUILD_ASSETS);
        GAssert::SetReportFailures(false);
        GameStatics::ResetToProcessStart();
        TimerManager::SetDefaults(1.0f, 1.0f);
        // A disabled game instance: it only tells the game code where the player state is.
        eng::GameObject* root = world.CreateObject(std::string(GameInstance::s_sObjectName));
        gameInstance = root->AddComponent<GameInstance>();
        gameInstance->SetEnabled(false);
    }
    void TearDown() override {
        GameStatics::ResetToProcessStart();
        GAssert::SetReportFailures(true);
    }

    /// One frame as the game runs it: the game clock first, then the world's frame.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            TimerManager::Update(kFrame);
            world.RunFrame(kFrame, false);
        }
    }
    /// Whole frames for a span of game time (rounded to the nearest frame).
    static int Frames(float fSeconds) { return static_cast<int>(fSeconds * 60.0f + 0.5f); }

    // The game clock is a float that runs on through the whole test program, so late in a long
    // run a frame adds a little more or less than 1/60 s to it. Timing checks therefore go by
    // the clock itself, as the game does, not by counting frames.
    static float Now() { return TimerManager::fGameTime(); }
    /// Runs frames until the game clock stands at least fSeconds past fFrom.
    void RunUntil(float fFrom, float fSeconds) {
        for (int guard = 0; Now() - fFrom < fSeconds && guard < 100000; ++guard) Frame();
    }

    /// A static box collider with this tag (solid unless bTrigger).
    eng::GameObject* Block(const char* name, const char* tag, eng::Vec2 at, eng::Vec2 size, bool bTrigger = false) {
        eng::GameObject* o = world.CreateObject(name);
        o->tag = tag;
        o->transform().SetPosition(eng::Vec3{at, 0});
        world.BeginConstruction();  // the size is set before the collider is made
        auto* box = o->AddComponent<eng::BoxCollider>();
        box->size = size;
        box->isTrigger = bTrigger;
        world.EndConstruction();
        return o;
    }

    /// The stand-in ship: alive, unlocked, killable.
    eng::GameObject* Ship(eng::Vec2 at, float fRadius = 0.06f) {
        eng::GameObject* o = world.CreateObject("Player");
        o->tag = "Player";
        o->transform().SetPosition(eng::Vec3{at, 0});
        world.BeginConstruction();
        auto* body = o->AddComponent<eng::Rigidbody>();
        body->gravityScale = 0;
        body->fixedRotation = true;
        o->AddComponent<eng::CircleCollider>()->radius = fRadius;
        ship = o->AddComponent<PlayerState>();
        o->AddComponent<PlayerHitDetection>();
        world.EndConstruction();
        ship->SetDefaults();
        ship->UnlockPlayer();
        gameInstance->m_gcPlayerState = ship;
        gameInstance->m_goPlayerObjectReference = o;
        return o;
    }
    bool ShipMarkedForDeath() const { return ship && ship->GetPlayerMarkedForDeath(); }

    eng::GameObject* Instance(std::string_view name, eng::Vec3 at = {}) {
        std::string error;
        eng::Prefab prefab = eng::Prefab::Load(name, &error);
        EXPECT_TRUE(prefab.IsValid()) << name << ": " << error;
        if (!prefab.IsValid()) return nullptr;
        eng::GameObject* o = eng::Instantiate(prefab, at);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }

    PlayerState* ship = nullptr;
    GameInstance* gameInstance = nullptr;
};

}  // namespace hazardstest
