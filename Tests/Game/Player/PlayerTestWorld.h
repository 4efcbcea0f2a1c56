#pragma once
// The small headless world (Support/SmallGameWorld.h) for the player's scenario tests, with
// input (scripted values and fingers), the real Player and touch-control templates from the
// built content, a game instance that only answers which game runs, and a memory-only
// preferences store.
#include <SDL.h>

#include <gtest/gtest.h>

#include <memory>

#include "Engine/Core/AssetPaths.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Data/Template.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Prefs/PrefsStore.h"
#include "Engine/Render/RenderAssets.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameCamera.h"
#include "Global/GameInstance.h"
#include "Global/GameMode.h"
#include "Player/PlayerController.h"
#include "Player/PlayerInventory.h"
#include "Player/PlayerState.h"
#include "Support/SmallGameWorld.h"

namespace playertest {

using gametest::kFrame;

inline SDL_Event Finger(Uint32 type, SDL_FingerID id, eng::Vec2 referencePixels) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = referencePixels.x / 384.0f;  // no window: 0..1 of the 384 x 216 picture
    e.tfinger.y = referencePixels.y / 216.0f;
    return e;
}

class PlayerWorld : public gametest::SmallGameWorld {
protected:
    void SetUp() override {
        SmallGameWorld::SetUp();
        GameGlobals::ResetToProcessStart();
        GameGlobals::UseStore(&m_store);
        AddGameInstance();
    }
    void TearDown() override {
        GameMode::SetCanPause(false);
        GameGlobals::UseStore(nullptr);
        GameGlobals::ResetToProcessStart();
        SmallGameWorld::TearDown();
    }

    /// The Player template at the origin with the defaults of a game start, unlocked.
    PlayerState* SpawnPlayer(bool bQuellan = true) {
        gameInstance->m_bIsQuellan(bQuellan);
        std::string error;
        eng::Prefab prefab = eng::Prefab::Load("Player", &error);
        EXPECT_TRUE(prefab.IsValid()) << error;
        player = eng::Instantiate(prefab, eng::Vec3{0, 0, 0});
        EXPECT_NE(player, nullptr);
        if (!player) return nullptr;
        state = player->GetComponent<PlayerState>();
        controller = player->GetComponent<PlayerController>();
        auto* inv = player->GetComponent<PlayerInventory>();
        // The game instance knows its player, as after a game start.
        gameInstance->m_goPlayerObjectReference = player;
        gameInstance->m_gcPlayerState = state;
        gameInstance->m_gcPlayerController = controller;
        gameInstance->m_gcPlayerInventory = inv;
        if (inv) inv->SetDefaults();
        state->SetDefaults();
        state->UnlockPlayer();
        return state;
    }

    /// A solid enemy body of this tag touching whatever sits at `at`.
    eng::GameObject* Hazard(std::string_view tag, eng::Vec2 at) {
        eng::GameObject* o = world.CreateObject("Hazard");
        o->tag = std::string(tag);
        o->transform().SetPosition(eng::Vec3{at, 0});
        world.BeginConstruction();
        auto* rb = o->AddComponent<eng::Rigidbody>();
        rb->gravityScale = 0;
        rb->fixedRotation = true;
        o->AddComponent<eng::CircleCollider>()->radius = 0.04f;
        world.EndConstruction();
        return o;
    }

    /// One frame as the game runs it: the game clock, the frame, then the death check.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            SmallGameWorld::Frame();
            DeathCheck();
        }
    }
    /// The game mode's end-of-frame death check, as the in-game states run it.
    void DeathCheck() { GameMode::DoLateUpdatePlayerDeathCheck(); }

    eng::Vec2 PlayerPosition() const { return player->transform().Position().xy(); }

    eng::LogCapture m_log;  // quiet: the scenarios assert on state, not on log lines
    eng::InputSystem& input = AddInput();
    eng::PrefsStore m_store;
    eng::GameObject* player = nullptr;
    PlayerState* state = nullptr;
    PlayerController* controller = nullptr;
};

}  // namespace playertest
