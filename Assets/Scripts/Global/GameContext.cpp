/*
 * Holds the one process-wide context, built on first use, and answers the player checks with false
 * when there is no player.
 */
#include "Global/GameContext.h"

GameContext& GameContext::Get() {
    static GameContext s_context;
    return s_context;
}

bool GameContext::PlayerStateSaysAlive() const {
    const IGamePlayer* player = Player();
    return player && player->PlayerIsAlive();
}

bool GameContext::PlayerMayMove() const {
    const IGamePlayer* player = Player();
    return player && player->PlayerIsAlive() && player->GetPlayerCanMove();
}
