#pragma once
// What guns, bullets and hit points ask of the running game: the room rectangle, whether the
// player is about, the player's death mark, the camera shake and which game runs. Every
// question is answered here, in one place, through the game context and the camera, so guns
// and bullets need neither the game instance nor the game mode.
#include "Engine/Core/Math.h"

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

/// A player state exists (alive or not).
bool HasPlayer();
/// Adds a shake of this size to the game camera; nothing without one.
void AddCameraShake(float fAmount);

}  // namespace WeaponsGameLink
