#pragma once
// The small headless world (Support/SmallGameWorld.h) for the guns, bullets and hit points,
// with a disabled game instance that only answers which game runs and where the player state
// is, and a player object with a PlayerState that the guns hang under.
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
#include "Global/GameCamera.h"
#include "Global/GameInstance.h"
#include "Player/PlayerGun.h"
#include "Player/PlayerState.h"
#include "Support/SmallGameWorld.h"

namespace gunstest {

using gametest::kFrame;

class GunsWorld : public gametest::SmallGameWorld {
protected:
    eng::GameObject* player = nullptr;
    PlayerState* state = nullptr;

    void SetUp() override {
        SmallGameWorld::SetUp();
        AddGameInstance();

        player = world.CreateObject("Player");
        player->tag = "Player";
        player->transform().SetPosition(eng::Vec3{0, 0, 0});
        state = player->AddComponent<PlayerState>();
        state->SetDefaults();
        state->UnlockPlayer();
        gameInstance->m_gcPlayerState = state;
    }

    /// A gun template as the player carries it: a child of the player object.
    template <class G = GunBase>
    G* Gun(std::string_view name) {
        eng::GameObject* o = Instance(name, player->transform().Position(), player);
        return o ? o->GetComponent<G>() : nullptr;
    }
};

}  // namespace gunstest
