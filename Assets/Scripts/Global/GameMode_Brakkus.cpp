/*
 * Forwards the arena game's requests to the controller registered through SetControllerReference,
 * and locks, frees or resets the player reached through the game context. Until a controller is
 * registered, adding returns 0, the spawn questions answer false and the kill check does nothing,
 * so callers need no null test of their own.
 */
#include "Global/GameMode_Brakkus.h"

#include "Game/RoomControllers/rc_BrakkusController.h"
#include "Global/GameContext.h"
#include "Player/PlayerController.h"
#include "Player/PlayerState.h"
#include "UI/UiGameLink.h"

namespace {
const IGameServices* Game() { return GameContext::Get().services; }
PlayerState* CurrentPlayerState() { return Game() ? Game()->GetPlayerState() : nullptr; }
PlayerController* CurrentPlayerController() { return Game() ? Game()->GetPlayerController() : nullptr; }
}  // namespace

// The lambda captures nothing and reads s_iWaveNumber on each call, so the HUD gets the current
// wave, not the one at registration.
void GameMode_Brakkus::SetControllerReference(rc_BrakkusController* gc) {
    m_gcActiveRoomController = gc;
    // The HUD reads the wave line from here.
    UiGameLink::Get().waveNumber = [] { return GameMode_Brakkus::s_iWaveNumber; };
}

rc_BrakkusController* GameMode_Brakkus::GetController() { return m_gcActiveRoomController.Get(); }

void GameMode_Brakkus::SetCanPause(bool bState) {
    // Pausing is the common game mode's switch.
    if (IGameRules* rules = GameContext::Get().rules) rules->SetCanPause(bState);
}

// The god flag goes with the lock because GameMode::OnPlayerHasDied tests it: a hit on the locked
// player then marks no death.
void GameMode_Brakkus::LockPlayer() {
    if (PlayerState* ps = CurrentPlayerState()) {
        ps->SetPlayerIsGod(true);
        ps->LockPlayer();
    }
}

// Clears the god flag whoever set it, so the player can be hit again from here on.
void GameMode_Brakkus::UnlockPlayer() {
    if (PlayerState* ps = CurrentPlayerState()) {
        ps->SetPlayerIsGod(false);
        ps->UnlockPlayer();
    }
}

void GameMode_Brakkus::ResetPlayer() {
    if (PlayerController* pc = CurrentPlayerController()) pc->MovePlayerInstant(eng::Vec3{});
    if (PlayerState* ps = CurrentPlayerState()) ps->BrakkusResetPlayer();
}

int32_t GameMode_Brakkus::AddRoomObjectToRoomController(eng::GameObject* go) {
    rc_BrakkusController* rc = GetController();
    return rc ? rc->AddRoomObject(go) : 0;
}

int32_t GameMode_Brakkus::AddRoomItemToRoomController(eng::GameObject* go) {
    rc_BrakkusController* rc = GetController();
    return rc ? rc->AddRoomItem(go) : 0;
}

int32_t GameMode_Brakkus::AddRoomObstacleToRoomController(eng::GameObject* go) {
    rc_BrakkusController* rc = GetController();
    return rc ? rc->AddRoomObstacle(go) : 0;
}

// False also means that no controller is registered; Rules::WaveTakesMore checks for that first.
bool GameMode_Brakkus::CanSpawnRoomObject() {
    rc_BrakkusController* rc = GetController();
    return rc && rc->CanSpawnRoomObject();
}

bool GameMode_Brakkus::CanSpawnItem() {
    rc_BrakkusController* rc = GetController();
    return rc && rc->CanSpawnItem();
}

void GameMode_Brakkus::CheckFirstSecondKill(eng::Vec3 vPos) {
    if (rc_BrakkusController* rc = GetController()) rc->IsFirstSecondKill(vPos);
}
