#pragma once
// The rules that tie the player, the camera and the room controllers together: which room is
// active and where its bounds are, the room transition through a doorway, teleports, the start
// of a game in the spawn room, the warp to level 2, the death check at the end of each frame
// with the respawn that follows, pausing, and the start of the completion sequence.
//
// Written for game A; game B uses the same start, death check, respawn timing and pausing for
// its single arena room (GameMode_Brakkus adds the wave rules).
//
// Timeline of a death (game clock): 0 the death is carried out, the room hears
// OnPlayerHasDied, the player is parked far away; 0.5 s BeginRespawnPlayer (the room resets
// its objects); 1.0 s EndRespawnPlayer (the player is back where it last entered the room).
#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Core/Math.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Game/RoomControllers/RoomControllerBase.h"
#include "Global/Core/Types.h"

class GameMode {
public:
    GameMode() = delete;

    /// Where a dead player waits: far outside every room.
    static constexpr eng::Vec3 s_vPlayerParkPosition{1000.0f, 1000.0f, 0.0f};
    static constexpr float s_fSpawnRoomPlayerDelay = 2.0f;
    static constexpr float s_fWarpDuration = 2.0f;
    static constexpr float s_fCompletionMusicFade = 4.5f;

    // ---- rooms --------------------------------------------------------------------------------
    /// The camera's resting origin (x, y): the centre of every bounds test.
    static eng::Vec2 GetRoomOrigin();
    /// Inside the active room widened by fFudge; left and bottom edges belong outside.
    static bool BoundsCheckPosition(eng::Vec2 vPos, float fFudge);
    /// The pure rule behind BoundsCheckPosition.
    static bool IsInsideRoom(eng::Vec2 vPos, eng::Vec2 vOrigin, float fFudge);
    /// Where the player comes back to life: where it last entered a room.
    static eng::Vec3 GetRespawnPosition();
    /// The room the player is in; null until the first room entry.
    static RoomControllerBase* GetRoomController() { return m_gcActiveRoomController.Get(); }
    /// A player exists, is alive and may move (enemies treat a locked player as absent).
    static bool PlayerIsAlive();

    // ---- pausing ------------------------------------------------------------------------------
    static void SetCanPause(bool bState) { m_bCanPause = bState; }
    static bool CanPause() { return m_bCanPause; }
    /// Only while pausing is allowed and no on-screen stick is held: controls off, game clock
    /// stopped, "_HIDE_HUD" then "_SHOW_PAUSE".
    static void PauseGame();
    /// Only while pausing is allowed: controls on, game clock running, "_RESET_HUD" then
    /// "_HIDE_PAUSE".
    static void UnPauseGame();
    static void ToggleDevMenu() {}
    /// The window lost focus or a pad was pulled out. During a game this pauses at the first
    /// moment pausing is allowed (now, or once an opening transition, a respawn or a held
    /// touch stick is over); outside a game it is nothing.
    static void RequestPause();
    /// Pauses for a pending request once it may (the in-game state asks every frame).
    static void PauseIfRequested();
    static bool IsPauseRequested() { return m_bPauseRequested; }
    /// The game is over: a pending request goes with it.
    static void CancelPauseRequest() { m_bPauseRequested = false; }

    // ---- moving between rooms -----------------------------------------------------------------
    /// The doorway has set both transition points; goRoomFrom is not used.
    static void BeginRoomTransition(eng::GameObject* goRoomFrom, eng::GameObject* goRoomTo);
    static void EndRoomTransition();
    static void TeleportPlayer(eng::Vec3 vNewPos, eng::GameObject* goRoomTo);
    /// Start of a game: pausing allowed; "ROOM_SpawnRoom" becomes the active room and hears
    /// OnRoomEnter; in game A the player is placed at the origin 2 s later.
    static void TransitionToDefaultRoom();
    static void EndTransitionToDefaultRoom();
    static void WarpPlayerToLevel2();
    static void EndWarpToLevel2();

    // ---- death and respawn --------------------------------------------------------------------
    /// A hit: marks the player for death unless it is invulnerable.
    static void OnPlayerHasDied();
    /// After all per-frame work: carries out a death marked during the frame, once.
    static void DoLateUpdatePlayerDeathCheck();
    static void BeginRespawnPlayer();
    static void EndRespawnPlayer();

    // ---- the end ------------------------------------------------------------------------------
    /// Holds the ship for good (locked, unhurt, collider off; no doorway, teleport or warp
    /// moves it), fades the music and broadcasts "_INDUCE_SLOWDOWN".
    static void BeginCompletionSequence();
    static bool PlayerIsHeldForCompletion();
    /// The one place achievements unlock: stored once, then its icon pops up.
    static void AchievementUnlocked(EAchievementIdentifier iAchievementID);

    /// Puts these rules (and game B's wave rules) into the game context, for the parts below
    /// the game mode. The game instance does it when it is created.
    static void InstallRules();
    /// The rules in place and the game started: from now on the movers, sounds and math helpers
    /// read the player state's flags and the camera's room through the game context. Every
    /// game start.
    static void InstallGameHooks();
    /// No active room, pausing forbidden (tests).
    static void ResetStatics();

private:
    static void EnterRoom(eng::GameObject* goRoom);
    inline static bool m_bCanPause = false;
    inline static bool m_bPauseRequested = false;
    inline static eng::Ref<RoomControllerBase> m_gcActiveRoomController;
};
