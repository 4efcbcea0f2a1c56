#include "Game/Guns/WeaponsGameLink.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Global/Core/Types.h"
#include "Global/GameInstance.h"
#include "Global/GameMode.h"

#include "Player/PlayerState.h"
#include "Global/GameCamera.h"

namespace {

// Bullets ask for the room every step, so the game instance is looked up quietly and at most
// once a frame while there is none (tests and benchmarks run without one).
GameInstance* FindGameInstance() {
    static uint64_t s_iLastSearchFrame = UINT64_MAX;
    if (GameInstance* gi = GameInstance::Registered()) return gi;
    if (!eng::World::HasCurrent()) return nullptr;
    eng::World& world = eng::World::Current();
    if (world.FrameCount() == s_iLastSearchFrame) return nullptr;
    s_iLastSearchFrame = world.FrameCount();
    return GameInstance::Find();
}

PlayerState* CurrentPlayerState() { return WeaponsGameLink::FindPlayerState(); }

}  // namespace

namespace WeaponsGameLink {

eng::Vec2 GetRoomOrigin() { return GameMode::GetRoomOrigin(); }

bool BoundsCheckPositionAbout(eng::Vec2 p, float fFudge, eng::Vec2 o) {
    const float fHalfW = Types::s_fRoomBoundsX + fFudge;
    const float fHalfH = Types::s_fRoomBoundsY + fFudge;
    return o.x - fHalfW < p.x && p.x <= o.x + fHalfW && o.y - fHalfH < p.y && p.y <= o.y + fHalfH;
}

bool BoundsCheckPosition(eng::Vec2 vPos, float fFudge) { return GameMode::BoundsCheckPosition(vPos, fFudge); }

PlayerState* FindPlayerState(const eng::GameObject* near) {
    GameInstance* gi = FindGameInstance();
    if (PlayerState* ps = gi ? gi->GetPlayerState() : nullptr) return ps;
    if (near) return near->GetComponentInParent<PlayerState>();
    return nullptr;
}

bool PlayerIsAlive() { return GameMode::PlayerIsAlive(); }

bool PlayerStateSaysAlive() {
    const PlayerState* ps = CurrentPlayerState();
    return ps && ps->PlayerIsAlive();
}

void MarkPlayerForDeath() { GameMode::OnPlayerHasDied(); }

void BeginCompletionSequence() { GameMode::BeginCompletionSequence(); }

bool IsQuellan() {
    GameInstance* gi = FindGameInstance();
    return gi ? gi->m_bIsQuellan() : true;
}

void DecPlayerMultiplier(PlayerState* gcPlayerState, uint32_t iAmount) {
    if (gcPlayerState) gcPlayerState->DecMultiplier(iAmount);
}

void AddCameraShake(float fAmount) {
    if (GameCamera* gc = GameCamera::Current()) gc->AddShake(fAmount);
}

}  // namespace WeaponsGameLink
