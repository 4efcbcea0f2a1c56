#pragma once
// The root of the running application: one instance on the root scene object "GameInstance",
// beside the state machine and the achievements list, for the whole run. It wires the
// long-lived subsystems together, loads the stored settings and scores at start-up, starts
// and ends a game of either kind, and drives the per-frame services (timers, then audio).
//
// The player object lives from game start to game end only; between games (and in a game whose
// player template is missing) every player query reads as "no player": zero vectors, no lives
// lost, a score of 0.
#include <cstdint>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Core/Math.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Data/Template.h"
#include "Global/Core/Types.h"
#include "Global/GameContext.h"

namespace eng {
class Camera2D;
class Renderer;
}  // namespace eng
class Achievements;
class GameAudioManager;
class InGameHud;
class InGamePauseScreen;
class MainMenu;
class GameOverScreen;
class HighScore_Braklan;
class HighScore_Quelkus;
class GameSelect;
class CompletionSequenceGetter;
class UI_AchievementIconSpawner;
class LoadingScreen;
class PlayerState;
class PlayerController;
class PlayerInventory;

class GameInstance : public eng::Component, public IGameServices {
public:
    static constexpr std::string_view s_sObjectName = "GameInstance";
    /// Where a new player waits before the spawn room places it: far outside every room.
    static constexpr eng::Vec3 s_vPlayerSpawnPosition{100.0f, 100.0f, 0.0f};

    // ---- set by the scene ---------------------------------------------------------------------
    eng::Prefab m_goPlayerPrefab;
    /// Used when m_goPlayerPrefab is not set: the template of this name, if it exists.
    std::string m_sPlayerPrefabName = "Player";
    eng::Ref<GameAudioManager> m_gcAudioManager;
    /// The game camera's object (its GameCamera and the Camera2D).
    eng::Ref<eng::GameObject> m_goGameCamera;
    eng::Ref<InGameHud> m_gcGameHud;
    eng::Ref<InGamePauseScreen> m_gcPauseScreen;
    eng::Ref<MainMenu> m_gcMainMenu_Quellan;
    eng::Ref<MainMenu> m_gcMainMenu_Brakkus;
    eng::Ref<GameOverScreen> m_gcGameOverScreen;
    eng::Ref<eng::GameObject> m_goDevMenu;
    eng::Ref<HighScore_Braklan> m_gcHighScore_BrakkusMenu;
    eng::Ref<HighScore_Quelkus> m_gcHighScore_QuellanMenu;
    eng::Ref<GameSelect> m_gcGameSelect;
    eng::Ref<CompletionSequenceGetter> m_gcCompletionSequence;
    eng::Ref<UI_AchievementIconSpawner> m_gcAchievementSpawner;
    eng::Ref<LoadingScreen> m_gcLoadingScreen;

    // ---- set at start-up and by games ---------------------------------------------------------
    eng::Ref<Achievements> m_gcAchievementsList;
    eng::Ref<eng::GameObject> m_goPlayerObjectReference;
    eng::Ref<PlayerState> m_gcPlayerState;
    eng::Ref<PlayerController> m_gcPlayerController;
    eng::Ref<PlayerInventory> m_gcPlayerInventory;
    bool m_bGameModeIsQuellan = true;
    bool DismissHighScores = false;

    /// The single instance; searches the loaded scenes when none is registered yet.
    static GameInstance* Object();
    /// The same instance, or null without a word: for code that also runs outside a game
    /// (movers, bullets and tools in tests).
    static GameInstance* Find();
    /// The registered instance only, never a search (cheap enough for every bullet step).
    static GameInstance* Registered() { return obj.Get(); }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    /// Ticks before every other component: timers first, then audio.
    int ExecutionOrder() const override { return -1000; }

    // ---- games --------------------------------------------------------------------------------
    void StartGameQuellan();
    void StartGameBrakkus();
    /// Fades the music, hides the HUD, checks the score against the game's table and destroys
    /// the player.
    void EndGame();
    void ExitToDesktop();
    void HideHud();
    void SpawnAchievementIcon(EAchievementIdentifier iID);
    void ResetDismissHighScoresBool() { DismissHighScores = false; }
    bool m_bIsQuellan() const override { return m_bGameModeIsQuellan; }
    void m_bIsQuellan(bool bValue) { m_bGameModeIsQuellan = bValue; }
    void SetDebugHudRoomName(const std::string&) {}

    // ---- the player, safe between games -------------------------------------------------------
    eng::Vec3 GetPlayerPosition() const;
    eng::Vec2 GetPlayerTrajectory() const override;
    /// True while a player exists and has no lives left (the in-game states end the game).
    bool PlayerHasNoLivesLeft() const;
    /// The running player's score; 0 with no player.
    uint64_t GetPlayerScore() const;
    /// GameCamera.SetDefaults on the game camera's object, when it carries one.
    void ResetGameCamera();

    // ---- accessors ----------------------------------------------------------------------------
    GameAudioManager* GetAudioManager() const override;
    PlayerState* GetPlayerState() const override;
    IGamePlayer* GetPlayer() const override;
    eng::GameObject* GetPlayerObject() const override { return m_goPlayerObjectReference.Get(); }
    PlayerController* GetPlayerController() const override;
    eng::GameObject* GetGameCamera() const override { return m_goGameCamera.Get(); }
    eng::Camera2D* GetGameCameraComponent() const;
    MainMenu* GetMainMenuQuellan() const;
    MainMenu* GetMainMenuBrakkus() const;
    GameOverScreen* GetGameOverScreen() const;
    eng::GameObject* GetDevMenu() const { return m_goDevMenu.Get(); }
    HighScore_Braklan* GetHighScoreBrakkus() const;
    HighScore_Quelkus* GetHighScoreQuellan() const;
    GameSelect* GetGameSelectMenu() const;
    CompletionSequenceGetter* GetCompletionSequence() const;
    InGameHud* GetGameHud() const;
    InGamePauseScreen* GetPauseScreen() const;
    /// The bloom switch lives in the renderer.
    eng::Renderer* GetPostProcesssingBehaviour() const;
    LoadingScreen* GetSceneLoader() const;

    /// Battery saver on: 30 frames per second and no vertical sync; off: 60 with vsync.
    static void ApplyBatterySaver(bool bOn);
    static void ApplyBloom(bool bOn);

    static void Describe(eng::Fields<GameInstance>& f);

private:
    void StartGame();
    void SpawnPlayer();
    void ForgetPlayer();

    inline static eng::Ref<GameInstance> obj;
    bool m_bWarnedNoPlayer = false;
};
