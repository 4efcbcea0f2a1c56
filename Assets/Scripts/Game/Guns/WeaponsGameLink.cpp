#include "Game/Guns/WeaponsGameLink.h"

#include "Global/Core/Types.h"
#include "Global/GameCamera.h"
#include "Global/GameContext.h"

namespace {

GameContext& Game() { return GameContext::Get(); }

}  // namespace

namespace WeaponsGameLink {

// The camera's resting origin, as the game mode reads it.
eng::Vec2 GetRoomOrigin() { return GameCamera::vCameraOrigin().xy(); }

bool BoundsCheckPositionAbout(eng::Vec2 p, float fFudge, eng::Vec2 o) {
    const float fHalfW = Types::s_fRoomBoundsX + fFudge;
    const float fHalfH = Types::s_fRoomBoundsY + fFudge;
    return o.x - fHalfW < p.x && p.x <= o.x + fHalfW && o.y - fHalfH < p.y && p.y <= o.y + fHalfH;
}

bool BoundsCheckPosition(eng::Vec2 vPos, float fFudge) {
    return BoundsCheckPositionAbout(vPos, fFudge, GetRoomOrigin());
}

bool HasPlayer() { return Game().Player() != nullptr; }

bool PlayerIsAlive() { return Game().PlayerMayMove(); }

bool PlayerStateSaysAlive() { return Game().PlayerStateSaysAlive(); }

void MarkPlayerForDeath() {
    if (IGameRules* rules = Game().rules) rules->OnPlayerHasDied();
}

void BeginCompletionSequence() {
    if (IGameRules* rules = Game().rules) rules->BeginCompletionSequence();
}

bool IsQuellan() { return Game().IsQuellan(); }

void AddCameraShake(float fAmount) {
    if (GameCamera* gc = GameCamera::Current()) gc->AddShake(fAmount);
}

}  // namespace WeaponsGameLink
