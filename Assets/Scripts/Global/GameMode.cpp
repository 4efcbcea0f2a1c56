/*
 * Carries the player through rooms, pauses, deaths and the final hold by calling the player state,
 * player controller, camera and active room controller in a set order. Sequences that take time
 * are split into a Begin and an End half joined by a TimerManager timer, and the End half looks
 * everything up afresh. The halves share static state: the active room, the pause switch and a
 * pending pause request, plus GameGlobals::s_vRoomTransitionTo as the respawn point. Parts below
 * the game modes enter through the Rules object, which InstallRules must first put into the game
 * context.
 */
#include "Global/GameMode.h"

#include "Engine/Core/World.h"
#include "Engine/Input/InputSystem.h"
#include "Game/Guns/WeaponsGameLink.h"
#include "Game/Map/VisitedRooms.h"
#include "Global/Core/ComfortSettings.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameAudioManager.h"
#include "Global/GameCamera.h"
#include "Global/GameContext.h"
#include "Global/GameInstance.h"
#include "Global/GameMode_Brakkus.h"
#include "Global/GameStates/GameStateFlow.h"
#include "Player/PlayerController.h"
#include "Player/PlayerState.h"
#include "Player/TouchController.h"

namespace {

GameInstance* Game() { return GameInstance::Object(); }
PlayerState* State() {
    GameInstance* gi = Game();
    return gi ? gi->GetPlayerState() : nullptr;
}
PlayerController* Controller() {
    GameInstance* gi = Game();
    return gi ? gi->GetPlayerController() : nullptr;
}
eng::GameObject* PlayerObject() {
    GameInstance* gi = Game();
    return gi ? gi->GetPlayerObject() : nullptr;
}
GameCamera* Camera() { return GameCamera::Current(); }
void PlaySfx(EGameSFX iSFX) {
    GameInstance* gi = Game();
    if (GameAudioManager* audio = gi ? gi->GetAudioManager() : nullptr) audio->PlayAudio(iSFX);
}
TouchController* Touch() {
    return eng::World::HasCurrent() ? eng::World::Current().FindComponent<TouchController>() : nullptr;
}
void SetOnScreenControls(bool bEnabled) {
    if (auto* input = eng::InputSystem::Current()) input->SetVirtualSticksEnabled(bEnabled);
}
eng::GameObject* FindRoom(std::string_view sName) {
    return eng::World::HasCurrent() ? eng::World::Current().Find(sName) : nullptr;
}
// The callback carries no arguments, so what an End step needs must sit in static state, such as
// m_gcActiveRoomController or s_vRoomTransitionTo, until the timer fires.
void Schedule(float fSeconds, void (*fn)()) { TimerManager::AddTimer(fSeconds, Callback::FromFunction(fn)); }

// The rules the parts below the game modes reach through the game context.
class Rules final : public IGameRules {
public:
    eng::Vec2 RoomOrigin() const override { return GameMode::GetRoomOrigin(); }
    void OnPlayerHasDied() override { GameMode::OnPlayerHasDied(); }
    void BeginCompletionSequence() override { GameMode::BeginCompletionSequence(); }
    void AchievementUnlocked(EAchievementIdentifier iID) override { GameMode::AchievementUnlocked(iID); }
    void SetCanPause(bool bState) override { GameMode::SetCanPause(bState); }
    void PauseGame() override { GameMode::PauseGame(); }
    void UnPauseGame() override { GameMode::UnPauseGame(); }
    void ToggleDevMenu() override { GameMode::ToggleDevMenu(); }
    // With a wave controller the object is registered there. Without one it gets OnRoomEnter
    // directly, as no controller takes it in.
    void AddToWave(eng::GameObject* go) override {
        if (GameMode_Brakkus::GetController()) GameMode_Brakkus::AddRoomObjectToRoomController(go);
        else RoomControllerBase::RelayToObject(go, &IRoom_EnemyObject::OnRoomEnter);
    }
    // No wave controller means no wave limit, so the answer is true. CanSpawnRoomObject alone
    // would answer false in that case and block spawning.
    bool WaveTakesMore() const override {
        return !GameMode_Brakkus::GetController() || GameMode_Brakkus::CanSpawnRoomObject();
    }
    void CheckFirstSecondKill(eng::Vec3 vPos) override { GameMode_Brakkus::CheckFirstSecondKill(vPos); }
};
// Static storage keeps the pointer that InstallRules hands out valid between games.
Rules s_rules;

}  // namespace

// ---- rooms ------------------------------------------------------------------------------------

eng::Vec2 GameMode::GetRoomOrigin() { return GameCamera::vCameraOrigin().xy(); }

bool GameMode::IsInsideRoom(eng::Vec2 vPos, eng::Vec2 vOrigin, float fFudge) {
    return WeaponsGameLink::BoundsCheckPositionAbout(vPos, fFudge, vOrigin);
}

bool GameMode::BoundsCheckPosition(eng::Vec2 vPos, float fFudge) { return IsInsideRoom(vPos, GetRoomOrigin(), fFudge); }

eng::Vec3 GameMode::GetRespawnPosition() { return GameGlobals::s_vRoomTransitionTo; }

bool GameMode::PlayerIsAlive() {
    const PlayerState* ps = State();
    return ps && ps->PlayerIsAlive() && ps->GetPlayerCanMove();
}

// The new room is stored before its OnRoomEnter runs, so code called from there already gets it
// from GetRoomController. A null goRoom, or one without a RoomControllerBase, still makes the old
// room exit, but leaves no active room and records no visit.
void GameMode::EnterRoom(eng::GameObject* goRoom) {
    if (RoomControllerBase* old = m_gcActiveRoomController.Get()) old->OnRoomExit();
    m_gcActiveRoomController = goRoom ? goRoom->GetComponent<RoomControllerBase>() : nullptr;
    if (m_gcActiveRoomController) VisitedRooms::Enter(goRoom->name);
    if (RoomControllerBase* rc = m_gcActiveRoomController.Get()) rc->OnRoomEnter();
}

void GameMode::InstallRules() { GameContext::Get().rules = &s_rules; }

void GameMode::InstallGameHooks() {
    InstallRules();
    GameContext::Get().gameStarted = true;
}

// The active room is dropped without hearing OnRoomExit.
void GameMode::ResetStatics() {
    m_bCanPause = false;
    m_bPauseRequested = false;
    m_gcActiveRoomController.Reset();
    VisitedRooms::Clear();
}

// ---- pausing ----------------------------------------------------------------------------------

void GameMode::RequestPause() {
    const GameStateFlow* machine = GameStateFlow::Current();
    if (!machine) return;
    switch (machine->GetActiveState()) {
        case EGameStates::_GAME_ENTER:
        case EGameStates::_GAME_IN:
        case EGameStates::_BRAKKUS_GAME_ENTER:
        case EGameStates::_BRAKKUS_GAME_IN:
        case EGameStates::_DEVMODE_ENTER_LEVEL:
            // Set before the attempt, so that a refusal in PauseGame leaves the request pending
            // for the in-game state's later calls of PauseIfRequested.
            m_bPauseRequested = true;
            PauseIfRequested();
            break;
        default: break;
    }
}

void GameMode::PauseIfRequested() {
    if (!m_bPauseRequested) return;
    // Dropping the request here matters: if it stayed set while the clock stands still, the game
    // would pause again right after the player resumed.
    if (TimerManager::IsPaused()) {
        m_bPauseRequested = false;  // already stopped
        return;
    }
    PauseGame();
}

// Both early returns leave m_bPauseRequested untouched, which is what makes a request wait. For
// example, focus lost during a respawn finds m_bCanPause false; once EndRespawnPlayer sets it, the
// next PauseIfRequested goes through.
void GameMode::PauseGame() {
    if (!m_bCanPause) return;
    if (const TouchController* touch = Touch(); touch && touch->IsAControlBusy()) return;
    m_bPauseRequested = false;
    SetOnScreenControls(false);
    TimerManager::PauseGame();
    Messenger::Invoke(Types::s_sHUD_Hide);
    Messenger::Invoke(Types::s_sUI_ShowPauseScreen);
}

// The same switch gates resuming, so m_bCanPause has to be true when this is called or the clock
// stays stopped.
void GameMode::UnPauseGame() {
    if (!m_bCanPause) return;
    SetOnScreenControls(true);
    TimerManager::UnPauseGame();
    Messenger::Invoke(Types::s_sHUD_ResetHud);
    Messenger::Invoke(Types::s_sUI_HidePauseScreen);
}

// ---- moving between rooms ---------------------------------------------------------------------

bool GameMode::PlayerIsHeldForCompletion() {
    const PlayerState* ps = State();
    return ps && ps->IsHeldForCompletion();
}

// The player is locked before the camera and rooms change and stays locked until
// EndRoomTransition. The active room, however, switches at once, so during the move
// GetRoomController already returns the new room.
void GameMode::BeginRoomTransition(eng::GameObject*, eng::GameObject* goRoomTo) {
    if (PlayerIsHeldForCompletion()) return;
    PlaySfx(EGameSFX::_SFX_MISC_ROOM_TRANSITION);
    if (PlayerState* ps = State()) ps->LockPlayer();
    if (PlayerController* pc = Controller()) pc->BeginRoomTransition();
    if (GameCamera* cam = Camera(); cam && goRoomTo) cam->BeginRoomTransition(goRoomTo->transform().Position());
    EnterRoom(goRoomTo);  // the old room goes quiet before the new one wakes
    Schedule(Types::s_fPLAYER_RoomTransitionDuration, &GameMode::EndRoomTransition);
}

void GameMode::EndRoomTransition() {
    if (PlayerState* ps = State()) ps->UnlockPlayer();
    if (PlayerController* pc = Controller()) pc->EndRoomTransition();
    Messenger::Invoke(Types::s_sGF_EndRoomTransition);
}

// Runs from start to finish in one call, with no timer between lock and unlock. The position is
// set after EndTeleport, and vNewPos also becomes the respawn point, so a later death brings the
// player back here instead of to the previous doorway.
void GameMode::TeleportPlayer(eng::Vec3 vNewPos, eng::GameObject* goRoomTo) {
    if (PlayerIsHeldForCompletion()) return;
    Messenger::Invoke(Types::s_sGF_BeginRoomTransition);
    if (PlayerState* ps = State()) ps->LockPlayer();
    if (PlayerController* pc = Controller()) pc->BeginTeleport();
    if (GameCamera* cam = Camera(); cam && goRoomTo) cam->BeginTeleport(goRoomTo->transform().Position());
    EnterRoom(goRoomTo);
    if (PlayerState* ps = State()) ps->UnlockPlayer();
    if (PlayerController* pc = Controller()) pc->EndTeleport();
    if (eng::GameObject* player = PlayerObject()) player->transform().SetPosition(vNewPos);
    GameGlobals::s_vRoomTransitionTo = vNewPos;
    Messenger::Invoke(Types::s_sGF_EndRoomTransition);
}

void GameMode::TransitionToDefaultRoom() {
    // Comes before the room's OnRoomEnter, so whatever that wakes finds the rules in the context
    // and the game marked as started.
    InstallGameHooks();
    m_bCanPause = true;
    // Unlike EnterRoom, this sends no OnRoomExit: the room left over from an earlier game is
    // simply forgotten.
    m_gcActiveRoomController.Reset();
    VisitedRooms::Clear();  // a new game starts with a blank map
    if (eng::GameObject* room = FindRoom(Types::s_sRC_DefaultRoomController)) {
        m_gcActiveRoomController = room->GetComponent<RoomControllerBase>();
        if (m_gcActiveRoomController) VisitedRooms::Enter(room->name);
        if (RoomControllerBase* rc = m_gcActiveRoomController.Get()) rc->OnRoomEnter();
    }
    GameInstance* gi = Game();
    // Game B's arena places and frees the player itself, wave by wave.
    if (gi && gi->m_bIsQuellan()) Schedule(s_fSpawnRoomPlayerDelay, &GameMode::EndTransitionToDefaultRoom);
}

void GameMode::EndTransitionToDefaultRoom() {
    if (eng::GameObject* player = PlayerObject()) player->transform().SetPosition(eng::Vec3{});
    if (PlayerState* ps = State()) ps->UnlockPlayer();
}

// Only the camera and the active room change here; the player is placed by EndWarpToLevel2 after
// s_fWarpDuration. If the room isn't found, the camera gets no teleport and no room is active.
void GameMode::WarpPlayerToLevel2() {
    if (PlayerIsHeldForCompletion()) return;
    eng::GameObject* room = FindRoom(Types::s_sRC_LevelTwoRoomController);
    Messenger::Invoke(Types::s_sGF_BeginRoomTransition);
    if (PlayerController* pc = Controller()) pc->BeginTeleport();
    if (GameCamera* cam = Camera(); cam && room) cam->BeginTeleport(room->transform().Position());
    EnterRoom(room);
    Schedule(s_fWarpDuration, &GameMode::EndWarpToLevel2);
}

void GameMode::EndWarpToLevel2() {
    if (PlayerState* ps = State()) ps->UnlockPlayer();
    if (PlayerController* pc = Controller()) pc->EndTeleport();
    // Falls back to (0, 0, 0) when the warp found no room. Otherwise the player lands on the room
    // object's own position, which also becomes the respawn point.
    eng::Vec3 vAt{};
    if (RoomControllerBase* rc = m_gcActiveRoomController.Get()) vAt = rc->transform().Position();
    if (eng::GameObject* player = PlayerObject()) player->transform().SetPosition(vAt);
    GameGlobals::s_vRoomTransitionTo = vAt;
    Messenger::Invoke(Types::s_sGF_EndRoomTransition);
}

// ---- death and respawn ------------------------------------------------------------------------

void GameMode::OnPlayerHasDied() {
    PlayerState* ps = State();
    if (ps && !ps->PlayerIsGod()) ps->MarkPlayerForDeath();
}

void GameMode::DoLateUpdatePlayerDeathCheck() {
    PlayerState* ps = State();
    if (!ps || !ps->GetPlayerMarkedForDeath()) return;
    // Pausing stays forbidden from here until EndRespawnPlayer. After the last life no respawn is
    // scheduled, so this sequence doesn't allow it again.
    m_bCanPause = false;
    // The count returned decides what follows: with 2 the room hears 2 and the respawn timer
    // starts, with 0 the room hears 0 and the player stays parked.
    const uint32_t iLives = ps->OnPlayerHasDied();
    ComfortSettings::RumbleForDeath();
    if (RoomControllerBase* rc = m_gcActiveRoomController.Get()) rc->OnPlayerHasDied(iLives);
    Messenger::Invoke(Types::s_sPLAYER_HasDied);
    if (iLives > 0) Schedule(Types::s_fPLAYER_RespawnHalfDur, &GameMode::BeginRespawnPlayer);
    // The controller does the move when there is one; the bare transform is the fallback for a
    // player object without it.
    if (PlayerController* pc = Controller()) pc->MovePlayerInstant(s_vPlayerParkPosition);
    else if (eng::GameObject* player = PlayerObject()) player->transform().SetPosition(s_vPlayerParkPosition);
}

void GameMode::BeginRespawnPlayer() {
    if (RoomControllerBase* rc = m_gcActiveRoomController.Get()) rc->BeginPlayerRespawn();
    Schedule(Types::s_fPLAYER_RespawnHalfDur, &GameMode::EndRespawnPlayer);
}

// The player is moved back before OnPlayerRespawn, so it doesn't come to life at the parking
// position. Pausing is allowed last, when player and room are both restored.
void GameMode::EndRespawnPlayer() {
    PlaySfx(EGameSFX::_SFX_PLAYER_RESTART_BRAKKUS);
    if (PlayerController* pc = Controller()) pc->MovePlayerInstant(GameGlobals::s_vRoomTransitionTo);
    if (PlayerState* ps = State()) ps->OnPlayerRespawn();
    if (RoomControllerBase* rc = m_gcActiveRoomController.Get()) rc->EndPlayerRespawn();
    m_bCanPause = true;
}

// ---- the end ----------------------------------------------------------------------------------

void GameMode::BeginCompletionSequence() {
    // The ship stays in the heart room, unhurt and still, until the game ends.
    if (PlayerState* ps = State()) ps->HoldForCompletion();
    // HoldForCompletion comes first; from then on room transitions, teleports and warps return
    // early through PlayerIsHeldForCompletion.
    if (PlayerController* pc = Controller()) pc->HoldInPlace();
    GameInstance* gi = Game();
    if (GameAudioManager* audio = gi ? gi->GetAudioManager() : nullptr)
        audio->FadeMusicOut(s_fCompletionMusicFade, false);
    Messenger::Invoke(Types::s_sGF_InduceSlowdown);
}

void GameMode::AchievementUnlocked(EAchievementIdentifier iAchievementID) {
    // False for an achievement already unlocked, so repeated calls show no second icon. The unlock
    // is recorded even when no game instance exists to show one.
    if (!GameGlobals::UnlockAchievementOnce(iAchievementID)) return;
    if (GameInstance* gi = Game()) gi->SpawnAchievementIcon(iAchievementID);
}
