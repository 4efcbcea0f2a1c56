#pragma once
// The running player as the pick-ups see it: its state through the game context, or null
// between games.
#include "Global/GameContext.h"

namespace PickupPlayer {
inline PlayerState* Running() {
    const IGameServices* game = GameContext::Get().services;
    return game ? game->GetPlayerState() : nullptr;
}
}  // namespace PickupPlayer
