#pragma once
// The optional sibling components a death (or a dying bullet) pays out through, each called
// directly on the first live one of its class on the object:
//
//   AddScore          -> AddScoreToPlayer()   points times the player's multiplier
//   UnlockAchievement -> AddAchievement()     its achievement
//   AddCameraShake    -> AddShakeToCamera()   the shake of its size class
//
// An object without one of them simply pays nothing of that kind. The drops (SpawnPrefab) live
// in this folder and are called by the hit-point tracker itself.

namespace eng {
class GameObject;
}  // namespace eng

namespace DeathPayout {

/// False when the object has no AddScore or the player may not score.
bool AddScoreToPlayer(const eng::GameObject* go);
/// False when the object has no UnlockAchievement.
bool AddAchievement(const eng::GameObject* go);
/// False when the object has no AddCameraShake.
bool AddShakeToCamera(const eng::GameObject* go);

}  // namespace DeathPayout
