#pragma once
// A small headless world for the guns, bullets and hit points: physics, the built templates,
// a disabled game instance that only answers which game runs and where the player state is,
// and a player object with a PlayerState that the guns hang under.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Engine/Core/AssetPaths.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Data/Template.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Physics/Rigidbody.h"
#include "Game/Bullets/BulletMovement.h"
#include "Game/Guns/GunBase.h"
#include "Game/Guns/WeaponsGameLink.h"
#include "Game/Spawn_Death/TrackHitPoints.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameStatics.h"
#include "Global/GameCamera.h"
#include "Global/GameInstance.h"
#include "Player/PlayerGun.h"
#include "Player/PlayerState.h"

namespace gunstest {

constexpr float kFrame = 1.0f / 60.0f;

class GunsWorld : public ::testing::Test {
protected:
    eng::World world;
    eng::PhysicsSystem physics{&world};
    GameInstance* gameInstance = nullptr;
    eng::GameObject* player = nullptr;
    PlayerState* state = nullptr;

    void SetUp() override {
        eng::AssetPaths::SetRoot(QUELLAN_BUILD_ASSETS);
        GAssert::SetReportFailures(false);
        GameStatics::ResetToProcessStart();
        TimerManager::SetDefaults(1.0f, 1.0f);
        eng::GameObject* root = world.CreateObject(std::string(GameInstance::s_sObjectName));
        gameInstance = root->AddComponent<GameInstance>();
        gameInstance->SetEnabled(false);

        player = world.CreateObject("Player");
        player->tag = "Player";
        player->transform().SetPosition(eng::Vec3{0, 0, 0});
        state = player->AddComponent<PlayerState>();
        state->SetDefaults();
        state->UnlockPlayer();
        gameInstance->m_gcPlayerState = state;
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

    eng::GameObject* Instance(std::string_view name, eng::Vec3 at = {}, eng::GameObject* parent = nullptr) {
        std::string error;
        eng::Prefab prefab = eng::Prefab::Load(name, &error);
        EXPECT_TRUE(prefab.IsValid()) << error;
        if (!prefab.IsValid()) return nullptr;
        eng::GameObject* o = eng::Instantiate(prefab, at, {}, parent);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }

    /// A gun template as the player carries it: a child of the player object.
    template <class G = GunBase>
    G* Gun(std::string_view name) {
        eng::GameObject* o = Instance(name, player->transform().Position(), player);
        return o ? o->GetComponent<G>() : nullptr;
    }

    /// A static solid box with this tag.
    eng::GameObject* Block(const char* tag, eng::Vec2 at, eng::Vec2 size) {
        eng::GameObject* o = world.CreateObject(tag);
        o->tag = tag;
        o->transform().SetPosition(eng::Vec3{at, 0});
        world.BeginConstruction();  // the size is set before the collider is made
        o->AddComponent<eng::BoxCollider>()->size = size;
        world.EndConstruction();
        return o;
    }
};

}  // namespace gunstest
