#include "Global/GameStates/GameStateManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Global/Core/TimerManager.h"
#include "Global/Core/Types.h"
#include "Global/DevModeCheck.h"
#include "Global/GameInstance.h"
#include "Global/GameStates/gs_Brakkus_HighScore_In.h"
#include "Global/GameStates/gs_GameSelect_In.h"
#include "Global/GameStates/gs_Game_Exit.h"
#include "Global/GameStates/gs_Game_In.h"
#include "Global/GameStates/gs_MainMenu_Enter.h"
#include "Global/GameStates/gs_MainMenu_Exit.h"
#include "Global/GameStates/gs_MainMenu_In.h"
#include "Global/GameStates/gs_SplashScreen_In.h"
#include "Global/GameStates/gs_Steps.h"
#include "Global/LoadingScreen.h"

ENG_REGISTER_COMPONENT(GameStateManager)

namespace {
constexpr std::string_view kSplashScene = "SplashScreen";

struct GameStateRow {
    EGameStates iState;
    std::string_view sObjectName;  // the state object
    std::string_view sLoggedName;  // "GameState: <name>" as the state is created
    GameState* (*AddTo)(eng::GameObject& o, std::string_view sLoggedName);
};

template <class State>
GameState* AddState(eng::GameObject& o, std::string_view sLoggedName) {
    auto state = std::make_unique<State>();
    state->m_sStateName = std::string(sLoggedName);  // before its creation step logs it
    return static_cast<GameState*>(o.AddComponent(std::move(state)));
}

constexpr std::string_view kUnnamed = GameState::s_sBaseName;

// The flow's states, one row per EGameStates value in value order. Adding a state is a member
// there and a row here; a missing or misplaced row stops the build below. The logged names are
// the ones the game has always written, slips included: the replays and the tests read them.
constexpr GameStateRow kGameStates[] = {
    {EGameStates::_SPLASHSCREEN_ENTER, "GS_SplashScreen_Enter", "SplashScreen_Enter", &AddState<gs_SplashScreen_Enter>},
    {EGameStates::_SPLASHSCREEN_IN, "GS_SplashScreen_In", "SplashScreen_In", &AddState<gs_SplashScreen_In>},
    {EGameStates::_SPLASHSCREEN_EXIT, "GS_SplashScreen_Exit", "SplashScreen_Exit", &AddState<gs_SplashScreen_Exit>},
    {EGameStates::_MAINMENU_ENTER, "GS_MainMenu_Enter", "MainMenu_Enter", &AddState<gs_MainMenu_Enter>},
    {EGameStates::_MAINMENU_IN, "GS_MainMenu_In", "MainMenu_In", &AddState<gs_MainMenu_In>},
    {EGameStates::_MAINMENU_EXIT, "GS_MainMenu_Exit", "MainMenu_Exit", &AddState<gs_MainMenu_Exit>},
    {EGameStates::_GAME_ENTER, "GS_Game_Enter", "Game_Enter", &AddState<gs_Game_Enter>},
    {EGameStates::_GAME_IN, "GS_Game_In", "Game_In", &AddState<gs_Game_In>},
    {EGameStates::_GAME_EXIT, "GS_Game_Exit", "Game_Exit", &AddState<gs_Game_Exit>},
    {EGameStates::_DEVMODE_ENTER_LEVEL, "GS_DevModeEnterLevel", "DevModeEnterLevel", &AddState<gs_DevModeEnterLevel>},
    {EGameStates::_GAME_SELECT_ENTER, "GS_Game_Select_Enter", "GameSelect_Enter", &AddState<gs_GameSelect_Enter>},
    {EGameStates::_GAME_SELECT_IN, "GS_Game_Select_In", "GameSelect_In", &AddState<gs_GameSelect_In>},
    {EGameStates::_GAME_SELECT_EXIT, "GS_Game_Select_Exit", "GameSelect_Exit", &AddState<gs_GameSelect_Exit>},
    {EGameStates::_BRAKKUS_MAINMENU_ENTER, "GS_Brakkus_MainMenu_Enter", "rakkus_MainMenu_Enter",
     &AddState<gs_Brakkus_MainMenu_Enter>},
    {EGameStates::_BRAKKUS_MAINMENU_IN, "GS_Brakkus_MainMenu_In", "MainMenu_In", &AddState<gs_Brakkus_MainMenu_In>},
    {EGameStates::_BRAKKUS_MAINMENU_EXIT, "GS_Brakkus_MainMenu_Exit", "Brakkus_MainMenu_Exit",
     &AddState<gs_Brakkus_MainMenu_Exit>},
    {EGameStates::_BRAKKUS_GAME_ENTER, "GS_Brakkus_Game_Enter", "Game_Enter", &AddState<gs_Brakkus_Game_Enter>},
    {EGameStates::_BRAKKUS_GAME_IN, "GS_Brakkus_Game_In", "Brakkus Game_In", &AddState<gs_Brakkus_Game_In>},
    {EGameStates::_BRAKKUS_GAME_EXIT, "GS_Brakkus_Game_Exit", "Brakkus_Game_Exit", &AddState<gs_Brakkus_Game_Exit>},
    {EGameStates::_BRAKKUS_HIGHSCORE_ENTER, "GS_Brakkus_Highscore_Enter", "Brakkus_HighScore_Enter",
     &AddState<gs_Brakkus_HighScore_Enter>},
    {EGameStates::_BRAKKUS_HIGHSCORE_IN, "GS_Brakkus_Highscore_In", kUnnamed, &AddState<gs_Brakkus_HighScore_In>},
    {EGameStates::_BRAKKUS_HIGHSCORE_EXIT, "GS_Brakkus_Highscore_Exit", "Brakkus_HighScore_Exit",
     &AddState<gs_Brakkus_HighScore_Exit>},
    {EGameStates::_QUELLAN_HIGHSCORE_ENTER, "GS_Quellan_Highscore_Enter", "Quellan_HighScore_Enter",
     &AddState<gs_Quellan_Highscore_Enter>},
    {EGameStates::_QUELLAN_HIGHSCORE_IN, "GS_Quellan_Highscore_In", kUnnamed, &AddState<gs_Quellan_HighScore_In>},
    {EGameStates::_QUELLAN_HIGHSCORE_EXIT, "GS_Quellan_Highscore_Exit", "Quellan_HighScore_Exit",
     &AddState<gs_Quellan_HighScore_Exit>},
};

// The first row that is out of place or unnamed; the row count when all are sound. (Every row
// names its factory by address; the sanitizer build cannot compare those at compile time.)
constexpr size_t FirstBadGameStateRow() {
    for (size_t i = 0; i < std::size(kGameStates); ++i) {
        const GameStateRow& row = kGameStates[i];
        if (static_cast<size_t>(row.iState) != i || row.sObjectName.empty() || row.sLoggedName.empty()) return i;
    }
    return std::size(kGameStates);
}
static_assert(std::size(kGameStates) == s_iNumGameStates, "kGameStates needs one row per EGameStates value");
constexpr size_t kFirstBadGameStateRow = FirstBadGameStateRow();  // the error shows its value
static_assert(kFirstBadGameStateRow == std::size(kGameStates),
              "kGameStates: this row is out of EGameStates order or lacks a name");

constexpr std::array<std::string_view, s_iNumGameStates> ObjectNames() {
    std::array<std::string_view, s_iNumGameStates> names{};
    for (size_t i = 0; i < names.size(); ++i) names[i] = kGameStates[i].sObjectName;
    return names;
}

const GameStateRow* RowOf(EGameStates iState) {
    const auto index = static_cast<int32_t>(iState);
    return index >= 0 && index < s_iNumGameStates ? &kGameStates[index] : nullptr;
}
}  // namespace

constinit const std::array<std::string_view, s_iNumGameStates> GameStateManager::m_aGameStateNames = ObjectNames();

GameStateManager* GameStateManager::Current() {
    if (!eng::World::HasCurrent()) return nullptr;
    eng::GameObject* root = eng::World::Current().Find(GameInstance::s_sObjectName);
    return root ? root->GetComponent<GameStateManager>() : nullptr;
}

bool GameStateManager::IsLevelScene(std::string_view sName) {
    for (std::string_view level : s_aLevelScenes)
        if (level == sName) return true;
    return false;
}

bool GameStateManager::RequestDevelopmentStart(std::string_view sLevelName, bool bIsBrakkus, std::string& error) {
    if (!IsLevelScene(sLevelName)) {
        error = "unknown level \"" + std::string(sLevelName) + "\"; the levels are";
        for (std::string_view level : s_aLevelScenes) error += " \"" + std::string(level) + "\"";
        return false;
    }
    s_sRequestedLevel = std::string(sLevelName);
    s_bRequestedBrakkus = bIsBrakkus;
    return true;
}

void GameStateManager::OnCreate() {
    eng::World& world = eng::World::Current();
    world.time().fixedDeltaTime = Types::s_fFixedDeltaTimeUpdate;
    // A new machine starts a new run of the flow.
    m_goGameState.Reset();
    m_LoadedScene = 0;
    m_sDevmodeRoomToLoad.clear();
    Register(this);

    if (!s_sRequestedLevel.empty()) {
        m_sDevmodeRoomToLoad = s_sRequestedLevel;
        m_bBrakkusGameMode = s_bRequestedBrakkus;
        s_sRequestedLevel.clear();
    } else if (DevModeCheck::IsDevelopmentStartAllowed()) {
        if (eng::GameObject* marker = world.FindIncludingInactive(DevModeCheck::s_sMarkerName))
            if (auto* check = marker->GetComponent<DevModeCheck>()) {
                m_sDevmodeRoomToLoad = check->m_sSceneName;
                m_bBrakkusGameMode = check->m_bIsBrakkus;
                world.Destroy(marker);
            }
    }
    world.OnSceneLoaded(this, [this](eng::Scene& scene) { SceneLoaded(scene); });
}

void GameStateManager::OnStart() {
    if (m_sDevmodeRoomToLoad.empty()) {
        m_gcGameInstance = GameInstance::Object();
        ChangeState(EGameStates::_SPLASHSCREEN_ENTER, "", true);
    } else {
        const std::string level = m_sDevmodeRoomToLoad;
        m_sDevmodeRoomToLoad.clear();
        ChangeState(EGameStates::_DEVMODE_ENTER_LEVEL, level, true);
    }
}

void GameStateManager::OnDisable() { eng::Log::Info("GameStateManager Disabled.\n"); }

void GameStateManager::ChangeState(EGameStates iState, std::string_view sLevelName, bool bClearTimers) {
    if (m_bWaitingForLoad) {
        eng::Log::Error("Change State called while waiting to load!");
        return;
    }
    if (bClearTimers) TimerManager::ClearAll();
    eng::World& world = eng::World::Current();
    if (!sLevelName.empty())
        if (eng::Scene* loaded = world.GetScene(m_LoadedScene); loaded && loaded->Name() != sLevelName)
            world.UnloadSceneAsync(m_LoadedScene);
    if (sLevelName.empty()) {
        FinaliseChangeState(iState);
        return;
    }
    eng::Log::Info("Attempting to load: " + std::string(sLevelName) + "\n");
    m_iNewState = iState;
    m_bWaitingForLoad = true;
    if (sLevelName != kSplashScene)
        if (LoadingScreen* icon = LoadingScreen::Instance()) icon->ShowLoadingIcon();
    m_LoadedScene = world.LoadSceneAsync(std::string(sLevelName), eng::LoadMode::Additive);
}

void GameStateManager::SceneLoaded(eng::Scene& scene) {
    // Only the load a change asked for completes it.
    if (!m_bWaitingForLoad || scene.Handle() != m_LoadedScene) return;
    m_bWaitingForLoad = false;
    eng::World& world = eng::World::Current();
    world.SetActiveScene(&scene);
    FinaliseChangeState(m_iNewState);
    if (eng::GameObject* stateObject = m_goGameState.Get()) world.MoveObjectToScene(stateObject, &scene);
    if (LoadingScreen* icon = LoadingScreen::Instance()) icon->HideLoadingIcon();
}

std::string_view GameStateManager::GetActiveStateObjectName() const {
    const GameStateRow* row = RowOf(m_iActiveState);
    return row ? row->sObjectName : std::string_view();
}

GameState* GameStateManager::GetActiveGameState() const {
    eng::GameObject* stateObject = m_goGameState.Get();
    return stateObject ? stateObject->GetComponent<GameState>() : nullptr;
}

void GameStateManager::FinaliseChangeState(EGameStates iState) {
    eng::World& world = eng::World::Current();
    // At once, so the old state takes no further steps in this frame.
    if (eng::GameObject* old = m_goGameState.Get()) world.DestroyImmediate(old);
    const GameStateRow* row = RowOf(iState);
    m_goGameState = world.CreateObject(row ? std::string(row->sObjectName) : "GS_Unknown");
    m_iActiveState = iState;
    AddComponentToGameStateObject(iState);
}

void GameStateManager::AddComponentToGameStateObject(EGameStates iState) {
    eng::GameObject* o = m_goGameState.Get();
    const GameStateRow* row = RowOf(iState);
    if (o && row) row->AddTo(*o, row->sLoggedName);
}
