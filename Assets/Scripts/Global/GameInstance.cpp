/*
 * Owns the life of a game from the root scene: it publishes itself to the lower parts through
 * GameContext and to the screens through UiGameLink, then starts and ends games on request.
 * OnCreate connects these links, OnStart loads the saved settings and applies them, and OnFrame
 * steps the timers, the audio and the run recording. Starting a game picks the mode, spawns a
 * player and resets the shared state; EndGame books the score before it destroys that player.
 * Scene objects and player parts are held as references that may be empty, so callers check what
 * the accessors return.
 */
#include "Global/GameInstance.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Camera2D.h"
#include "Engine/Render/Renderer.h"
#include "Global/Core/Achievements.h"
#include "Global/Core/BestRuns.h"
#include "Global/Core/ComfortSettings.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameAudioManager.h"
#include "Global/GameMode.h"
#include "Global/LoadingScreen.h"
#include "Global/Util/UI/UI_AchievementIconSpawner.h"
#include "Player/ControlBindings.h"
#include "UI/CompletionSequenceGetter.h"
#include "UI/GameOverScreen.h"
#include "UI/GameSelect.h"
#include "UI/HighScore_Quelkus.h"
#include "UI/InGameHud.h"
#include "UI/InGamePauseScreen.h"
#include "UI/MainMenu.h"
#include "UI/UiGameLink.h"

#include "Engine/Input/InputSystem.h"
#include "Global/GameCamera.h"
#include "Player/PlayerController.h"
#include "Player/PlayerInventory.h"
#include "Player/PlayerState.h"
#include "Player/TouchController.h"

namespace {

// Fills the table of functions through which the screens reach the game. The hooks look the
// instance up at each call instead of capturing it, so none holds a pointer to a destroyed
// instance. With no instance they do nothing or give a neutral answer, though Object() logs an
// error for each such call.
void InstallScreenHooks() {
    UiGameLink::Hooks& h = UiGameLink::Get();
    h.playSound = [](EUiSound eSound) {
        GameInstance* gi = GameInstance::Object();
        if (GameAudioManager* audio = gi ? gi->GetAudioManager() : nullptr)
            audio->PlayAudio(eSound == EUiSound::_BUTTON_CLICKED ? EGameSFX::_UI_BUTTON_CLICKED
                                                                 : EGameSFX::_UI_BUTTON_SELECTED);
    };
    h.isQuellan = [] {
        GameInstance* gi = GameInstance::Object();
        return gi ? gi->m_bIsQuellan() : true;
    };
    h.setDismissHighScores = [](bool bDismiss) {
        if (GameInstance* gi = GameInstance::Object()) gi->DismissHighScores = bDismiss;
    };
    h.exitToDesktop = [] {
        if (GameInstance* gi = GameInstance::Object()) gi->ExitToDesktop();
    };
    h.unPauseGame = [] { GameMode::UnPauseGame(); };
    // The values are copied out at the moment of the call, so the screen has to ask again to see a
    // new score. Without a player state the struct goes back as constructed.
    h.playerValues = [] {
        SHudPlayerValues v;
        GameInstance* gi = GameInstance::Object();
        if (auto* ps = gi ? gi->GetPlayerState() : nullptr) {
            v._bHasPlayer = true;
            v._iScore = ps->m_iScore;
            v._iLives = ps->m_iLives;
            v._iMultiplier = ps->m_iScoreMultiplier;
        }
        return v;
    };
    // Hands out a view, not a string: the caller must not keep it longer than the text it points
    // to. It is empty when the instance, the player state or its inventory is missing.
    h.weaponName = []() -> std::string_view {
        GameInstance* gi = GameInstance::Object();
        const auto* ps = gi ? gi->GetPlayerState() : nullptr;
        const auto* inv = ps ? ps->GetComponent<PlayerInventory>() : nullptr;
        return inv ? inv->GetEquippedWeaponName() : std::string_view{};
    };
    h.shipOnScreen = [](eng::Vec2& vPixels) {
        GameInstance* gi = GameInstance::Object();
        const eng::GameObject* ship = gi ? gi->GetPlayerObject() : nullptr;
        const eng::Camera2D* camera = eng::Camera2D::Main();
        // On false vPixels is left as the caller passed it, so the result has to be checked before
        // the position is used.
        if (!ship || !camera) return false;
        vPixels = camera->WorldToReference(ship->transform().Position().xy());
        return true;
    };
    // Shared by the five volume and mute hooks below. They capture it by value because this local
    // is gone once the function returns, while the hooks live on; it captures nothing itself.
    auto audio = [] {
        GameInstance* gi = GameInstance::Object();
        return gi ? gi->GetAudioManager() : nullptr;
    };
    h.setMasterVol = [audio](float f) {
        if (auto* a = audio()) a->SetMasterVol(f);
    };
    h.setMusicVol = [audio](float f) {
        if (auto* a = audio()) a->SetMusicVol(f);
    };
    h.setSFXVol = [audio](float f) {
        if (auto* a = audio()) a->SetSFXVol(f);
    };
    h.muteMusic = [audio](bool b) {
        if (auto* a = audio()) a->MuteMusic(b);
    };
    h.muteSFX = [audio](bool b) {
        if (auto* a = audio()) a->MuteSFX(b);
    };
    // A missing controller, binding set or pause action reads as not pressed.
    h.pausePressStillDown = [] {
        GameInstance* gi = GameInstance::Object();
        PlayerController* pc = gi ? gi->GetPlayerController() : nullptr;
        PlayerActions* actions = pc ? pc->GetPlayerActionBindings() : nullptr;
        return actions && actions->UI_Pause &&
               (actions->UI_Pause->WasPressedThisFrame() || actions->UI_Pause->IsPressed());
    };
    // The settings screen shows the touch sticks as they will look, without letting them move
    // anything or pause the game.
    h.setTouchSettingsPreview = [](bool bPreview) {
        // Comes before the controller check, so the input system's sticks follow the preview even
        // when there is no TouchController.
        if (auto* input = eng::InputSystem::Current()) input->SetVirtualSticksEnabled(bPreview);
        TouchController* touch = TouchController::Current();
        if (!touch) return;
        touch->SetPreviewing(bPreview);
        if (bPreview) {
            touch->AddListeners();
            touch->DisablePauseButton();
            touch->EnableNonFunctionalMode(true);
            touch->EnableNonFunctionalMode(false);
        } else {
            touch->RemoveListeners();
            touch->EnablePauseButton();
            touch->DisableNonFunctionalMode(true);
            touch->DisableNonFunctionalMode(false);
        }
    };
    h.setBloom = [](bool b) { GameInstance::ApplyBloom(b); };
    h.setBatterySaver = [](bool b) { GameInstance::ApplyBatterySaver(b); };
}

}  // namespace

ENG_REGISTER_COMPONENT(GameInstance)

void GameInstance::Describe(eng::Fields<GameInstance>& f) {
    f.Field("m_goPlayerPrefab", &GameInstance::m_goPlayerPrefab);
    // Used by SpawnPlayer only when m_goPlayerPrefab is not valid; a template set directly wins
    // over the name.
    f.Field("m_sPlayerPrefabName", &GameInstance::m_sPlayerPrefabName);
    f.Field("m_gcAudioManager", &GameInstance::m_gcAudioManager);
    f.Field("m_goGameCamera", &GameInstance::m_goGameCamera);
    f.Field("m_gcGameHud", &GameInstance::m_gcGameHud);
    f.Field("m_gcPauseScreen", &GameInstance::m_gcPauseScreen);
    f.Field("m_gcMainMenu_Quellan", &GameInstance::m_gcMainMenu_Quellan);
    f.Field("m_gcMainMenu_Brakkus", &GameInstance::m_gcMainMenu_Brakkus);
    f.Field("m_gcGameOverScreen", &GameInstance::m_gcGameOverScreen);
    f.Field("m_goDevMenu", &GameInstance::m_goDevMenu);
    f.Field("m_gcHighScore_BrakkusMenu", &GameInstance::m_gcHighScore_BrakkusMenu);
    f.Field("m_gcHighScore_QuellanMenu", &GameInstance::m_gcHighScore_QuellanMenu);
    f.Field("m_gcGameSelect", &GameInstance::m_gcGameSelect);
    f.Field("m_gcCompletionSequence", &GameInstance::m_gcCompletionSequence);
    f.Field("m_gcAchievementSpawner", &GameInstance::m_gcAchievementSpawner);
    f.Field("m_gcLoadingScreen", &GameInstance::m_gcLoadingScreen);
    f.Operation("ExitToDesktop", &GameInstance::ExitToDesktop);
}

// Returns the cached instance, or searches the current world and caches what it finds, publishing
// it as the context's services too. It returns null quietly, so it suits callers for whom having
// no instance is normal. The rules and the screen hooks are not installed here; OnCreate does
// that.
GameInstance* GameInstance::Find() {
    if (GameInstance* gi = obj.Get()) return gi;
    if (!eng::World::HasCurrent()) return nullptr;
    GameInstance* found = eng::World::Current().FindComponent<GameInstance>();
    if (found) {
        obj = found;
        GameContext::Get().services = found;
    }
    return found;
}

// Same lookup as Find, but a miss is logged as an error every time, so use it where the instance
// is expected to exist.
GameInstance* GameInstance::Object() {
    if (GameInstance* gi = Find()) return gi;
    eng::Log::Error("GameInstance: unable to find the game instance (asked for before the root scene was loaded?)");
    return nullptr;
}

void GameInstance::OnCreate() {
    if (obj) return;  // a second instance stays silent and unused
    eng::Log::Info("GameInstance created! Welcome to Quellan");
    obj = this;
    GameContext::Get().services = this;
    GameMode::InstallRules();
    InstallScreenHooks();
}

void GameInstance::OnDestroy() {
    // A second instance never took over the links, so its end must leave the live one's reference,
    // services and hooks in place.
    if (obj.Get() != this) return;
    obj.Reset();
    // The context holds a plain pointer that does not notice the object's end, so it has to be
    // cleared by hand, and only if it still points here.
    if (GameContext::Get().services == this) GameContext::Get().services = nullptr;
    UiGameLink::ResetHooks();
}

void GameInstance::OnStart() {
    if (obj.Get() != this) return;
    eng::World::Current().time().fixedDeltaTime = Types::s_fFixedDeltaTimeUpdate;
    // The list is looked up on this same object. Without it SpawnAchievementIcon does nothing.
    m_gcAchievementsList = GetComponent<Achievements>();
    if (Achievements* list = m_gcAchievementsList.Get()) list->BuildAchievementsList();
    GameGlobals::LoadHighScores_Local();
    if (GameAudioManager* audio = GetAudioManager()) audio->LoadUserPrefs();
    GameGlobals::LoadSettingsPlayerPrefs();
    ControlBindings::LoadPlayerPrefs();
    // The flags are passed on as they stand at this moment, so both calls must follow the loading
    // of the settings above.
    ApplyBatterySaver(GameGlobals::s_bBatterySaverModeSetting);
    ApplyBloom(GameGlobals::s_bBloomSetting);
    ComfortSettings::ApplyToRenderer();
}

void GameInstance::OnFrame() {
    // Only the live instance steps the shared clocks; a duplicate doing so as well would update
    // the TimerManager twice in one frame.
    if (obj.Get() != this) return;
    TimerManager::Update();
    if (GameAudioManager* audio = GetAudioManager()) audio->NextFrame();
    BestRuns::Step();
}

// Frame rate and vertical sync change together: 30 with a sync count of 0 when on, 60 with a count
// of 1 when off. With no world the call has no effect and the choice is not remembered here.
void GameInstance::ApplyBatterySaver(bool bOn) {
    if (!eng::World::HasCurrent()) return;
    eng::Time& t = eng::World::Current().time();
    t.targetFrameRate = bOn ? 30 : 60;
    t.vSyncCount = bOn ? 0 : 1;
}

void GameInstance::ApplyBloom(bool bOn) {
    if (eng::Renderer* r = eng::Renderer::Current()) r->SetBloom(bOn);
}

// ---- games -----------------------------------------------------------------------------------

void GameInstance::StartGameQuellan() {
    GameGlobals::s_bQUellanHighScoreEntryThisGo = false;
    // Has to be set before StartGame, which passes it on to the run recording. EndGame later reads
    // it to choose the high score table.
    m_bGameModeIsQuellan = true;
    if (GameAudioManager* audio = GetAudioManager()) audio->PlayMusic(EGameMusic::_QUELLAN_INGAME);
    StartGame();
}

void GameInstance::StartGameBrakkus() {
    GameGlobals::s_bBrakkusHighScoreEntryThisGo = false;
    m_bGameModeIsQuellan = false;
    if (GameAudioManager* audio = GetAudioManager()) audio->PlayMusic(EGameMusic::_BRAKKUS_INGAME);
    StartGame();
    // Must follow StartGame, which runs the HUD's SetDefaults; hiding it earlier would leave the
    // last word to that reset.
    HideHud();
}

// Common part of both starts; the caller has already set the mode flag. The order matters: the
// recording opens first, the player is spawned next so that its inventory and state can be reset,
// and the screens follow. Each reset is skipped when its object is missing, so a game can start
// without a player or without some of the screens.
void GameInstance::StartGame() {
    // Recorded from before anything of the game draws a random number.
    BestRuns::BeginGame(!m_bGameModeIsQuellan);
    SpawnPlayer();
    // Comes before the Invoke that ends this method, so listeners removed here do not receive that
    // message.
    Messenger::ClearAll();
    TimerManager::SetDefaults(1.0f, 1.0f);
    // Both references were filled by SpawnPlayer above and are empty if no player could be made.
    if (auto* inv = m_gcPlayerInventory.Get()) inv->SetDefaults();
    if (auto* ps = m_gcPlayerState.Get()) ps->SetDefaults();
    ResetGameCamera();
    GameGlobals::SetDefaults();
    if (InGameHud* hud = GetGameHud()) hud->SetDefaults();
    if (InGamePauseScreen* pause = GetPauseScreen()) pause->SetDefaults();
    if (MainMenu* menu = GetMainMenuQuellan()) menu->SetDefaults();
    if (MainMenu* menu = GetMainMenuBrakkus()) menu->SetDefaults();
    if (GameOverScreen* over = GetGameOverScreen()) over->OnHideInstant();
    if (GameSelect* select = GetGameSelectMenu()) select->OnHide();
    if (CompletionSequenceGetter* comp = GetCompletionSequence()) comp->OnHideInstant();
    Messenger::Invoke(Types::s_sHUD_Hide);
}

void GameInstance::SpawnPlayer() {
    // Forgetting first means that a failed spawn leaves empty references instead of those of the
    // previous game's player.
    ForgetPlayer();
    eng::Prefab prefab = m_goPlayerPrefab;
    // The warning flag also stops further load attempts: after one failure later starts skip the
    // load and run without a player, until a valid template is set in m_goPlayerPrefab.
    if (!prefab.IsValid() && !m_sPlayerPrefabName.empty() && !m_bWarnedNoPlayer) {
        std::string error;
        prefab = eng::Prefab::Load(m_sPlayerPrefabName, &error);
        // Kept for the next start, so the template is loaded by name at most once with success.
        if (prefab.IsValid()) m_goPlayerPrefab = prefab;
    }
    if (!prefab.IsValid()) {
        if (!m_bWarnedNoPlayer)
            eng::Log::Warning("GameInstance: no player template \"" + m_sPlayerPrefabName +
                              "\" yet; games start without a player");
        m_bWarnedNoPlayer = true;
        return;
    }
    eng::GameObject* player = eng::Instantiate(prefab, s_vPlayerSpawnPosition);
    if (!player) return;
    m_goPlayerObjectReference = player;
    // Any of the three components may be absent from the template; its reference is then empty and
    // the accessors return null.
    m_gcPlayerState = player->GetComponent<PlayerState>();
    m_gcPlayerController = player->GetComponent<PlayerController>();
    m_gcPlayerInventory = player->GetComponent<PlayerInventory>();
}

void GameInstance::ForgetPlayer() {
    m_goPlayerObjectReference.Reset();
    m_gcPlayerState.Reset();
    m_gcPlayerController.Reset();
    m_gcPlayerInventory.Reset();
}

// Closes the running game. The score is read and checked against the mode's table while the player
// still exists, then the recording ends, and the player goes last.
void GameInstance::EndGame() {
    if (GameAudioManager* audio = GetAudioManager()) audio->FadeMusicOut(Types::s_fDUR_GameOverScreen, true);
    HideHud();
    // Must be read before the player state is let go: GetPlayerScore answers 0 without one, and
    // that 0 would go to the high score check.
    const uint64_t iScore = GetPlayerScore();
    if (m_bGameModeIsQuellan) GameGlobals::CheckQuellanHighScore(iScore);
    else GameGlobals::CheckBrakkusHighScore(iScore);
    BestRuns::EndGame();
    if (eng::GameObject* player = m_goPlayerObjectReference.Get()) eng::World::Current().Destroy(player);
    // Dropped at once, so the accessors report no player from here on, whenever the world actually
    // removes the object.
    m_goPlayerObjectReference.Reset();
    m_gcPlayerState.Reset();
    m_gcPlayerController.Reset();
}

void GameInstance::ExitToDesktop() {
    // Asks the world to quit with code 0 and returns, so the caller's remaining code still runs.
    if (eng::World::HasCurrent()) eng::World::Current().RequestQuit(0);
}

void GameInstance::HideHud() {
    if (InGameHud* hud = GetGameHud()) hud->OnHideHud();
}

void GameInstance::SpawnAchievementIcon(EAchievementIdentifier iID) {
    Achievements* list = m_gcAchievementsList.Get();
    UI_AchievementIconSpawner* spawner = m_gcAchievementSpawner.Get();
    // Needs both the list, for the achievement's details, and the spawner, to show them; if either
    // is missing no icon appears and nothing is logged.
    if (list && spawner) spawner->SpawnAchievement(list->GetAchievementInfo(iID));
}

// ---- the player ------------------------------------------------------------------------------

eng::Vec3 GameInstance::GetPlayerPosition() const {
    if (eng::GameObject* player = m_goPlayerObjectReference.Get()) return player->transform().Position();
    // The zero vector also is a valid position, so a caller that must tell "no player" from "at
    // the origin" should test GetPlayerObject first.
    return {};
}

eng::Vec2 GameInstance::GetPlayerTrajectory() const {
    if (auto* pc = m_gcPlayerController.Get()) return pc->GetMovementTrajectory();
    return {};
}

bool GameInstance::PlayerHasNoLivesLeft() const {
    if (auto* ps = m_gcPlayerState.Get()) return ps->m_iLives == 0;
    // No player state counts as "not out of lives", so a missing player never reads as a lost
    // game.
    return false;
}

uint64_t GameInstance::GetPlayerScore() const {
    if (auto* ps = m_gcPlayerState.Get()) return ps->m_iScore;
    return 0;
}

// Puts the camera back over the room at (0, 0) and ends any glide or shake left from the last
// game. It does nothing if the camera object or its GameCamera is missing.
void GameInstance::ResetGameCamera() {
    if (eng::GameObject* cam = m_goGameCamera.Get())
        if (auto* gc = cam->GetComponent<GameCamera>()) gc->SetDefaults();
}

// ---- accessors -------------------------------------------------------------------------------

GameAudioManager* GameInstance::GetAudioManager() const { return m_gcAudioManager.Get(); }
PlayerState* GameInstance::GetPlayerState() const { return m_gcPlayerState.Get(); }
// The conversion to the IGamePlayer face needs the full PlayerState class, which this file
// includes; an empty reference stays null through it.
IGamePlayer* GameInstance::GetPlayer() const { return GetPlayerState(); }
PlayerController* GameInstance::GetPlayerController() const { return m_gcPlayerController.Get(); }
// Gives the engine's Camera2D on the camera object, not the GameCamera component that moves it.
eng::Camera2D* GameInstance::GetGameCameraComponent() const {
    eng::GameObject* cam = m_goGameCamera.Get();
    return cam ? cam->GetComponent<eng::Camera2D>() : nullptr;
}
MainMenu* GameInstance::GetMainMenuQuellan() const { return m_gcMainMenu_Quellan.Get(); }
MainMenu* GameInstance::GetMainMenuBrakkus() const { return m_gcMainMenu_Brakkus.Get(); }
GameOverScreen* GameInstance::GetGameOverScreen() const { return m_gcGameOverScreen.Get(); }
HighScore_Braklan* GameInstance::GetHighScoreBrakkus() const { return m_gcHighScore_BrakkusMenu.Get(); }
HighScore_Quelkus* GameInstance::GetHighScoreQuellan() const { return m_gcHighScore_QuellanMenu.Get(); }
GameSelect* GameInstance::GetGameSelectMenu() const { return m_gcGameSelect.Get(); }
CompletionSequenceGetter* GameInstance::GetCompletionSequence() const { return m_gcCompletionSequence.Get(); }
InGameHud* GameInstance::GetGameHud() const { return m_gcGameHud.Get(); }
InGamePauseScreen* GameInstance::GetPauseScreen() const { return m_gcPauseScreen.Get(); }
// Asks the engine for its current renderer instead of a stored reference, so the answer can be
// null, as ApplyBloom allows for.
eng::Renderer* GameInstance::GetPostProcesssingBehaviour() const { return eng::Renderer::Current(); }
LoadingScreen* GameInstance::GetSceneLoader() const { return m_gcLoadingScreen.Get(); }
