#pragma once
// The running player as the pick-ups see it: its state through the game instance, or null
// between games.
#include "Global/GameInstance.h"
#include "Player/PlayerState.h"

namespace PickupPlayer {
inline PlayerState* Running() {
    GameInstance* gi = GameInstance::Object();
    return gi ? gi->GetPlayerState() : nullptr;
}
}  // namespace PickupPlayer
