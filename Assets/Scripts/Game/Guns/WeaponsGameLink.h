#pragma once
// What guns, bullets and hit points ask of the running game: the room rectangle, whether the
// player is about, the player's death mark, the multiplier, the camera shake and which game runs.
// Every question is answered here, in one place, by the game mode, the player state or the
// camera, so guns and bullets need none of their headers.
#include <cstdint>

#include "Engine/Core/Math.h"

namespace eng {
class GameObject;
}  // namespace eng
class PlayerState;

namespace WeaponsGameLink {

/// True while a position is inside the active room's rectangle (+-1.92 x +-1.08 about the room
/// origin) widened by fFudge on every side; the left and bottom edges count as outside.
bool BoundsCheckPosition(eng::Vec2 vPos, float fFudge);
/// The same rule about an explicit room origin.
bool BoundsCheckPositionAbout(eng::Vec2 vPos, float fFudge, eng::Vec2 vRoomOrigin);
/// The active room's centre (the camera's origin); (0, 0) when nothing says otherwise.
eng::Vec2 GetRoomOrigin();

/// A player state exists, the player is alive and may move.
bool PlayerIsAlive();
/// A player state exists and the player is alive (movement locks do not count).
bool PlayerStateSaysAlive();
/// Marks the player for death (carried out after the frame, once however many hits).
void MarkPlayerForDeath();
/// The boss heart has died: the completion sequence of game A begins.
void BeginCompletionSequence();
/// True while game A runs (and when no game instance says otherwise).
bool IsQuellan();

/// The player's state component: the game instance's, else one on `near` or its parents (a
/// player gun sits under the player). Null when there is no player.
PlayerState* FindPlayerState(const eng::GameObject* near = nullptr);
/// Lowers that player's score multiplier (never below 1); nothing for null.
void DecPlayerMultiplier(PlayerState* gcPlayerState, uint32_t iAmount);
/// Adds a shake of this size to the game camera; nothing without one.
void AddCameraShake(float fAmount);

}  // namespace WeaponsGameLink
