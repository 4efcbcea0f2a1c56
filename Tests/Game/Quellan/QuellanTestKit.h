#pragma once
// Game A on its real level scene, headless: the development start opens "Lvl_Level1" from the
// root scene and the ship waits, unlocked, in the spawn room. Helpers find rooms and their
// controllers by object name, jump the ship into rooms as the developer menu does, and step
// the game in frames of 1/60 s.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <cmath>
#include "../Flow/FlowTestKit.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"

#include "Game/DoorsTeleportsBarriers/Doorway.h"
#include "Game/DoorsTeleportsBarriers/DoorwayCollision.h"
#include "Game/DoorsTeleportsBarriers/DoorwayTrigger.h"
#include "Game/RoomControllers/RoomControllerBase.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameMode.h"
#include "Player/PlayerActions.h"
#include "Player/PlayerState.h"
#include "UI/DevMenu.h"

namespace quellantest {

using flowtest::kFrame;

/// Every room object of the loaded level, by name.
inline std::map<std::string, eng::GameObject*> Rooms(eng::World& world) {
    std::map<std::string, eng::GameObject*> out;
    for (size_t s = 0; s < world.SceneCount(); ++s)
        for (const auto& o : world.SceneAt(s)->Objects())
            if (!o->IsDestroying() && o->GetComponent<RoomControllerBase>()) out[o->name] = o.get();
    return out;
}

/// Rooms joined by doorways: room -> neighbours (through any doorway, open or not).
inline std::map<eng::GameObject*, std::set<eng::GameObject*>> DoorGraph(eng::World& world) {
    std::map<eng::GameObject*, std::set<eng::GameObject*>> g;
    for (size_t s = 0; s < world.SceneCount(); ++s)
        for (const auto& o : world.SceneAt(s)->Objects())
            if (const Doorway* d = o->GetComponent<Doorway>()) {
                const SDevMenuDoorDetails det = d->GetDoorwayDetails();
                if (det._goRoom1 && det._goRoom2) {
                    g[det._goRoom1.Get()].insert(det._goRoom2.Get());
                    g[det._goRoom2.Get()].insert(det._goRoom1.Get());
                }
            }
    return g;
}

/// The helpers, with the start left to the test (StartQuellan, or game B's arena).
class QuellanKit : public flowtest::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        DevMenu::OverrideDevelopmentRun(false, "");
    }
    void TearDown() override {
        DevMenu::ClearDevelopmentOverride();
        FlowTest::TearDown();
    }
    void StartQuellan() {
        std::string error;
        ASSERT_TRUE(GameStateManager::RequestDevelopmentStart("Lvl_Level1", false, error)) << error;
        Boot();
        ASSERT_TRUE(RunUntilState(EGameStates::_GAME_IN, 3.0f));
        // The spawn room frees the ship 2 s after the start.
        ASSERT_TRUE(RunUntil([this] { return GameMode::PlayerIsAlive(); }, 3.0f));
    }

    eng::GameObject* Find(std::string_view path) const {
        const size_t slash = path.find('/');
        eng::GameObject* root = world->FindIncludingInactive(path.substr(0, slash));
        if (!root || slash == std::string_view::npos) return root;
        return root->transform().Find(path.substr(slash + 1));
    }
    template <class T>
    T* Ctrl(std::string_view room) const {
        eng::GameObject* go = Find(room);
        return go ? go->GetComponent<T>() : nullptr;
    }
    Doorway* Door(std::string_view name) const {
        eng::GameObject* go = Find(name);
        return go ? go->GetComponent<Doorway>() : nullptr;
    }
    /// The doorway object between two rooms, whichever side the level names first.
    eng::GameObject* DoorBetween(std::string_view a, std::string_view b) const {
        for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}})
            if (eng::GameObject* go = Find("DOOR_" + std::string(x.substr(5)) + "_" + std::string(y.substr(5))))
                return go;
        return nullptr;
    }
    /// The doorway's panel stands at its closed place (an instant or a finished close).
    bool DoorShut(std::string_view a, std::string_view b) const {
        eng::GameObject* go = DoorBetween(a, b);
        const Doorway* d = go ? go->GetComponent<Doorway>() : nullptr;
        const DoorwayCollision* panel = d ? d->m_Params._gcDoorL.Get() : nullptr;
        if (!panel) return false;
        const eng::Vec3 p = panel->transform().Position(), shut = panel->m_vClosedPosition;
        return std::fabs(p.x - shut.x) < 1e-3f && std::fabs(p.y - shut.y) < 1e-3f;
    }
    /// The doorway's panel has begun to slide shut (or is shut).
    bool DoorClosing(std::string_view a, std::string_view b) const {
        eng::GameObject* go = DoorBetween(a, b);
        const Doorway* d = go ? go->GetComponent<Doorway>() : nullptr;
        const DoorwayCollision* panel = d ? d->m_Params._gcDoorL.Get() : nullptr;
        return panel && (panel->m_iState == EDoorwayCollisionState::_CLOSING ||
                         panel->m_iState == EDoorwayCollisionState::_IDLE_CLOSED);
    }
    PlayerState* Player() const { return dynamic_cast<PlayerState*>(Game()->GetPlayerState()); }
    eng::GameObject* Ship() const { return Game()->GetPlayerObject(); }
    eng::Vec3 RoomPos(std::string_view room) const { return Find(room)->transform().Position(); }
    /// The developer menu's jump: the ship appears at the room's centre plus vOffset.
    void JumpTo(std::string_view room, eng::Vec2 vOffset = {}) {
        const eng::Vec3 p = RoomPos(room);
        GameMode::TeleportPlayer(eng::Vec3{p.x + vOffset.x, p.y + vOffset.y, 0.0f}, Find(room));
    }
    /// Passes the doorway between two rooms from room `from`, as the ship touching its trigger.
    void PassDoor(std::string_view from, std::string_view to) {
        eng::GameObject* go = DoorBetween(from, to);
        ASSERT_NE(go, nullptr) << "no doorway " << from << " - " << to;
        const Doorway* d = go->GetComponent<Doorway>();
        for (char edge : {'L', 'R', 'U', 'D'})
            if (eng::Collider* c = d->TriggerCollider(edge))
                if (auto* t = c->GetComponent<DoorwayTrigger>(); t && t->GetNextRoom() == Find(from)) {
                    t->PassThrough(*Ship());
                    return;
                }
        FAIL() << "no trigger of " << go->name << " in " << from;
    }
    /// The ship flown with the movement stick for a while.
    void Fly(eng::Vec2 vDir, float fSeconds) {
        for (int i = 0; i < static_cast<int>(fSeconds * 60.0f); ++i) {
            Sys().input.SetScriptedVector(PlayerActions::s_sMove, vDir);
            RunFrames(1);
        }
    }
    void God() { Player()->SetPlayerIsGod(true); }
    float Now() const { return TimerManager::fGameTime(); }
};

class QuellanLevel : public QuellanKit {
protected:
    void SetUp() override {
        QuellanKit::SetUp();
        StartQuellan();
    }
};

}  // namespace quellantest
