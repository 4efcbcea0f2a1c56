#pragma once
// What the enemies, their guns, spawners, missiles and mines ask of the running game: the
// player's ship and how it moves, whether the player is about, which game runs, the room
// rectangle, sounds, the camera shake and the wave that spawned enemies join. One place, so a
// test can stand in for the player and the wave without building the whole game.
//
// The ship, its trajectory and the sound come through MoverContext (the movement behaviours
// read the same answers); the room and the player's alive-and-may-move rule through
// WeaponsGameLink, as bullets see them; the wave through the game context's rules.
#include <cstdint>
#include <string_view>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Global/Core/Types.h"
#include "Global/GameAudioManager.h"

class EnemyContext {
public:
    EnemyContext() = delete;

    struct Sources {
        /// The game mode's rule: a player exists, is alive and may move.
        bool (*playerIsAlive)() = nullptr;
        /// The player state's current movement speed.
        float (*playerMovementSpeed)() = nullptr;
        /// Registers an object with the running wave (which runs its OnRoomEnter).
        void (*addRoomObject)(eng::GameObject*) = nullptr;
        /// Whether the running wave takes another object.
        bool (*canAddRoomObject)() = nullptr;
    };
    /// Entries left null keep their default answer.
    static void SetSources(const Sources& sources);
    static void ResetSources();

    static eng::GameObject* PlayerObject();
    /// (0, 0, 0) without a ship.
    static eng::Vec3 PlayerPosition();
    static eng::Vec2 PlayerTrajectory();
    /// 0 without a player state.
    static float PlayerMovementSpeed();
    /// The game mode's rule (spawners, missiles): alive and allowed to move.
    static bool PlayerIsAlive();
    /// The player state's own flag (movement locks do not count).
    static bool PlayerStateSaysAlive();
    static bool IsQuellan();
    /// Inside the active room's rectangle widened by fFudge (bullets' rule).
    static bool BoundsCheckPosition(eng::Vec2 vPos, float fFudge);
    static void PlaySfxAt(eng::Vec3 vPos, EGameSFX iSFX);
    static void AddCameraShake(float fAmount);

    /// Hands a spawned enemy or missile to the running wave of game B. Until a wave controller
    /// takes it, the object is woken as the wave would: OnRoomEnter on its room objects.
    static void AddRoomObjectToRoomController(eng::GameObject* go);
    /// False while the running wave's list is full (a registration would be refused and the
    /// object destroyed), so spawners make nothing; true when no wave runs.
    static bool CanAddRoomObject();

    /// Calls fn on every room-object component of the object and its children.
    template <class Fn>
    static void ForEachRoomObject(eng::GameObject* go, Fn&& fn) {
        if (!go) return;
        for (const auto& c : go->Components())
            if (auto* ro = dynamic_cast<IRoom_EnemyObject*>(c.get()); ro && c->IsAlive()) fn(*ro);
        for (eng::GameObject* child : go->transform().Children()) ForEachRoomObject(child, fn);
    }

    /// First live component of the object whose registered type is `sType` (or derives from
    /// it). Animation helpers are reached this way, by name, so the enemies need not know
    /// their classes. Null when the type or the component is missing.
    static eng::Component* FindByTypeName(const eng::GameObject* go, std::string_view sType);
    /// Calls a registered operation on the component; false when either is missing.
    static bool CallOperation(eng::Component* c, std::string_view sOperation);
};
