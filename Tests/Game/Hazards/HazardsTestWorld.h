#pragma once
// The small headless world (Support/SmallGameWorld.h) for doorways, lasers and swarms, with a
// disabled game instance and a stand-in ship (tagged "Player", a driven body with a
// circle collider, a PlayerState and its hit detection) that hazards can touch and kill.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Engine/Core/Log.h"
#include "Engine/Data/SceneLoader.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Global/Core/GameGlobals.h"
#include "Global/GameInstance.h"
#include "Player/PlayerHitDetection.h"
#include "Player/PlayerState.h"
#include "Support/SmallGameWorld.h"

namespace hazardstest {

using gametest::kFrame;

class HazardsWorld : public gametest::SmallGameWorld {
protected:
    eng::LogCapture log;

    void SetUp() override {
        SmallGameWorld::SetUp();
        AddGameInstance();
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

    PlayerState* ship = nullptr;
};

}  // namespace hazardstest
