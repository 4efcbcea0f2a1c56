#include "Game/Transforms/MoverContext.h"

#include "Engine/Core/World.h"
#include "Global/Core/MathUtil.h"
#include "Global/Core/TimerManager.h"
#include "Global/Core/Types.h"
#include "Global/GameInstance.h"
#include "Global/GameMode.h"
#include "Player/PlayerState.h"

namespace {

MoverContext::Sources s_sources;

// Quiet: a mover outside the game never makes the instance complain about being missing.
GameInstance* FindInstance() { return GameInstance::Find(); }

}  // namespace

void MoverContext::SetSources(const Sources& sources) { s_sources = sources; }
void MoverContext::ResetSources() { s_sources = {}; }

bool MoverContext::HasGameInstance() { return s_sources.playerObject || FindInstance(); }
GameInstance* MoverContext::Instance() { return FindInstance(); }

eng::GameObject* MoverContext::PlayerObject() {
    if (s_sources.playerObject) return s_sources.playerObject();
    GameInstance* gi = FindInstance();
    return gi ? gi->GetPlayerObject() : nullptr;
}

eng::Component* MoverContext::PlayerState() {
    if (s_sources.playerState) return s_sources.playerState();
    GameInstance* gi = FindInstance();
    return gi ? gi->GetPlayerState() : nullptr;
}

eng::Vec3 MoverContext::PlayerPosition() {
    eng::GameObject* player = PlayerObject();
    return player ? player->transform().Position() : eng::Vec3{};
}

eng::Vec2 MoverContext::PlayerTrajectory() {
    if (s_sources.playerTrajectory) return s_sources.playerTrajectory();
    GameInstance* gi = FindInstance();
    return gi ? gi->GetPlayerTrajectory() : eng::Vec2{};
}

bool MoverContext::PlayerIsAlive() {
    if (s_sources.playerIsAlive) return s_sources.playerIsAlive();
    // Without the game mode's answer (a test, a tool), a live ship object counts as alive.
    eng::GameObject* player = PlayerObject();
    return player && player->ActiveInHierarchy();
}

bool MoverContext::PlayerMayMove() {
    if (s_sources.playerMayMove) return s_sources.playerMayMove();
    return PlayerIsAlive();
}

bool MoverContext::IsQuellan() {
    if (s_sources.isQuellan) return s_sources.isQuellan();
    GameInstance* gi = FindInstance();
    return gi ? gi->m_bIsQuellan() : true;
}

eng::Vec2 MoverContext::RoomOrigin() {
    if (s_sources.roomOrigin) return s_sources.roomOrigin();
    // The game mode installs its room origin into MathUtil; read it back from the clamp of a
    // point far beyond the lower-left corner, so both always agree.
    eng::Vec3 corner = MathUtil::GetBoundsCheckedVector({-1.0e6f, -1.0e6f}, 0.0f);
    return {corner.x + Types::s_fRoomCollisionBoundsX, corner.y + Types::s_fRoomCollisionBoundsY};
}

bool MoverContext::BoundsCheckPosition(eng::Vec2 position, float fFudge) {
    return GameMode::IsInsideRoom(position, RoomOrigin(), fFudge);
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
