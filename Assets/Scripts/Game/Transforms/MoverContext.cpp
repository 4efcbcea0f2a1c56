#include "Game/Transforms/MoverContext.h"

#include "Engine/Core/World.h"
#include "Game/Guns/WeaponsGameLink.h"
#include "Global/Core/MathUtil.h"
#include "Global/Core/TimerManager.h"
#include "Global/Core/Types.h"
#include "Global/GameContext.h"

namespace {

MoverContext::Sources s_sources;

GameContext& Game() { return GameContext::Get(); }
// The game mode's answers count from the first game start on.
const IGameRules* StartedRules() { return Game().gameStarted ? Game().rules : nullptr; }

}  // namespace

void MoverContext::SetSources(const Sources& sources) { s_sources = sources; }
void MoverContext::ResetSources() { s_sources = {}; }

bool MoverContext::HasGameInstance() { return s_sources.playerObject || Game().services; }
const IGameServices* MoverContext::Instance() { return Game().services; }

eng::GameObject* MoverContext::PlayerObject() {
    if (s_sources.playerObject) return s_sources.playerObject();
    return Game().PlayerObject();
}

eng::Component* MoverContext::PlayerState() {
    if (s_sources.playerState) return s_sources.playerState();
    return dynamic_cast<eng::Component*>(Game().Player());
}

eng::Vec3 MoverContext::PlayerPosition() {
    eng::GameObject* player = PlayerObject();
    return player ? player->transform().Position() : eng::Vec3{};
}

eng::Vec2 MoverContext::PlayerTrajectory() {
    if (s_sources.playerTrajectory) return s_sources.playerTrajectory();
    return Game().services ? Game().services->GetPlayerTrajectory() : eng::Vec2{};
}

bool MoverContext::PlayerIsAlive() {
    if (s_sources.playerIsAlive) return s_sources.playerIsAlive();
    if (StartedRules()) return Game().PlayerStateSaysAlive();
    // Without the game mode's answer (a test, a tool), a live ship object counts as alive.
    eng::GameObject* player = PlayerObject();
    return player && player->ActiveInHierarchy();
}

bool MoverContext::PlayerMayMove() {
    if (s_sources.playerMayMove) return s_sources.playerMayMove();
    if (StartedRules()) return Game().PlayerMayMove();
    return PlayerIsAlive();
}

bool MoverContext::IsQuellan() {
    if (s_sources.isQuellan) return s_sources.isQuellan();
    return Game().IsQuellan();
}

eng::Vec2 MoverContext::RoomOrigin() {
    if (s_sources.roomOrigin) return s_sources.roomOrigin();
    if (const IGameRules* rules = StartedRules()) return rules->RoomOrigin();
    // The game mode installs its room origin into MathUtil; read it back from the clamp of a
    // point far beyond the lower-left corner, so both always agree.
    eng::Vec3 corner = MathUtil::GetBoundsCheckedVector({-1.0e6f, -1.0e6f}, 0.0f);
    return {corner.x + Types::s_fRoomCollisionBoundsX, corner.y + Types::s_fRoomCollisionBoundsY};
}

bool MoverContext::BoundsCheckPosition(eng::Vec2 position, float fFudge) {
    return WeaponsGameLink::BoundsCheckPositionAbout(position, fFudge, RoomOrigin());
}

void MoverContext::PlaySfxAt(eng::Vec3 position, EGameSFX sfx) {
    if (s_sources.playSfxAt) {
        s_sources.playSfxAt(position, sfx);
        return;
    }
    if (GameAudioManager* audio = GameAudioManager::Current()) audio->PlayAudioAtLocation(position, sfx);
}

float MoverContext::GameTime() { return TimerManager::fGameTime(); }
float MoverContext::GameDelta() { return TimerManager::fGameDeltaTime(); }
float MoverContext::UIDelta() { return TimerManager::fUIDeltaTime(); }
bool MoverContext::IsPaused() { return TimerManager::IsPaused(); }
