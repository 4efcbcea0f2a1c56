#pragma once
// The optional sibling components a death (or a dying bullet) pays out through, found on the
// object by their registered type and called through their registered operation:
//
//   AddScore          -> AddScoreToPlayer()   points times the player's multiplier
//   UnlockAchievement -> AddAchievement()     its achievement
//   AddCameraShake    -> AddShakeToCamera()   the shake of its size class
//
// Score, achievement and shake belong to other modules. Each is called directly once its
// module's header is part of the build, and otherwise through the component registry (by type
// name and operation), so hit points and bullets build and run before and after those modules
// arrive; a missing class or component is simply skipped. The drops (SpawnPrefab) live in this
// folder and are called directly.
#include <string_view>

namespace eng {
class Component;
class GameObject;
}  // namespace eng

namespace DeathPayout {

inline constexpr std::string_view s_sAddScore = "AddScore";
inline constexpr std::string_view s_sUnlockAchievement = "UnlockAchievement";
inline constexpr std::string_view s_sAddCameraShake = "AddCameraShake";

/// First live component of the registered type (or a subclass) on the object, or null.
eng::Component* FindSibling(const eng::GameObject* go, std::string_view sType);
/// Calls the type's operation on that component; false when either is missing.
bool CallSibling(const eng::GameObject* go, std::string_view sType, std::string_view sOperation);

/// The pick-up module's AddScore when it is built in, else by registered name.
bool AddScoreToPlayer(const eng::GameObject* go);
inline bool AddAchievement(const eng::GameObject* go) { return CallSibling(go, s_sUnlockAchievement, "AddAchievement"); }
/// The camera's own AddCameraShake when its module is built in, else by registered name.
bool AddShakeToCamera(const eng::GameObject* go);

}  // namespace DeathPayout
