#pragma once
// What the movement behaviours and animation helpers ask of the running game: the player's
// ship, whether it is alive and may move, which game runs, the current room, the clocks, and
// where a sound plays. One place, so every mover reads the same answers and a test can stand
// in for the player without building the whole game.
//
// By default everything comes from the game context: the game instance's player, and from the
// first game start the game mode's sharper answers (the player state's alive flag, may-move,
// the room origin). Tests stand in for the game through SetSources and ResetSources afterwards.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Global/GameAudioManager.h"

class IGameServices;

class MoverContext {
public:
    MoverContext() = delete;

    /// One fixed physics step, as every physics-step mover moves by it.
    static constexpr float s_fFixedStep = 0.016666668f;

    struct Sources {
        eng::GameObject* (*playerObject)() = nullptr;
        eng::Component* (*playerState)() = nullptr;
        eng::Vec2 (*playerTrajectory)() = nullptr;
        bool (*playerIsAlive)() = nullptr;
        bool (*playerMayMove)() = nullptr;
        bool (*isQuellan)() = nullptr;
        eng::Vec2 (*roomOrigin)() = nullptr;
        void (*playSfxAt)(eng::Vec3, EGameSFX) = nullptr;
    };
    /// Entries left null keep their default answer.
    static void SetSources(const Sources& sources);
    static void ResetSources();

    /// A game instance runs (or a stand-in ship was installed).
    static bool HasGameInstance();
    /// The running game instance, or null (tests, tools).
    static const IGameServices* Instance();
    static eng::GameObject* PlayerObject();
    static eng::Component* PlayerState();
    /// The ship's world position, (0, 0, 0) without a ship.
    static eng::Vec3 PlayerPosition();
    /// The ship's current two-axis movement trajectory.
    static eng::Vec2 PlayerTrajectory();
    /// A player state exists and its ship is alive.
    static bool PlayerIsAlive();
    /// Alive and allowed to move (not locked by a room transition).
    static bool PlayerMayMove();
    static bool IsQuellan();
    /// Origin of the room the player is in (game A) or of the arena (game B).
    static eng::Vec2 RoomOrigin();
    /// Inside the room's full bounds (origin +- 1.92 x +- 1.08, widened by fFudge), by the
    /// game mode's rule.
    static bool BoundsCheckPosition(eng::Vec2 position, float fFudge);
    static void PlaySfxAt(eng::Vec3 position, EGameSFX sfx);

    static float GameTime();
    static float GameDelta();
    static float UIDelta();
    static bool IsPaused();
};
