#include "Global/GameStates/GameStateManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Global/Core/TimerManager.h"
#include "Global/Core/Types.h"
#include "Global/DevModeCheck.h"
#include "Global/GameInstance.h"
#include "Global/GameStates/gs_Brakkus_Game_Enter.h"
#include "Global/GameStates/gs_Brakkus_Game_Exit.h"
#include "Global/GameStates/gs_Brakkus_Game_In.h"
#include "Global/GameStates/gs_Brakkus_HighScore_Enter.h"
#include "Global/GameStates/gs_Brakkus_HighScore_Exit.h"
#include "Global/GameStates/gs_Brakkus_HighScore_In.h"
#include "Global/GameStates/gs_Brakkus_MainMenu_Enter.h"
#include "Global/GameStates/gs_Brakkus_MainMenu_Exit.h"
#include "Global/GameStates/gs_Brakkus_MainMenu_In.h"
#include "Global/GameStates/gs_DevModeEnterLevel.h"
#include "Global/GameStates/gs_GameSelect_Enter.h"
#include "Global/GameStates/gs_GameSelect_Exit.h"
#include "Global/GameStates/gs_GameSelect_In.h"
#include "Global/GameStates/gs_Game_Enter.h"
#include "Global/GameStates/gs_Game_Exit.h"
#include "Global/GameStates/gs_Game_In.h"
#include "Global/GameStates/gs_MainMenu_Enter.h"
#include "Global/GameStates/gs_MainMenu_Exit.h"
#include "Global/GameStates/gs_MainMenu_In.h"
#include "Global/GameStates/gs_Quellan_HighScore_Exit.h"
#include "Global/GameStates/gs_Quellan_HighScore_In.h"
#include "Global/GameStates/gs_Quellan_Highscore_Enter.h"
#include "Global/GameStates/gs_SplashScreen_Enter.h"
#include "Global/GameStates/gs_SplashScreen_Exit.h"
#include "Global/GameStates/gs_SplashScreen_In.h"
#include "Global/LoadingScreen.h"

ENG_REGISTER_COMPONENT(GameStateManager)

namespace {
constexpr std::string_view kSplashScene = "SplashScreen";
}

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

GameState* GameStateManager::GetActiveGameState() const {
    eng::GameObject* stateObject = m_goGameState.Get();
    return stateObject ? stateObject->GetComponent<GameState>() : nullptr;
}

void GameStateManager::FinaliseChangeState(EGameStates iState) {
    eng::World& world = eng::World::Current();
    // At once, so the old state takes no further steps in this frame.
    if (eng::GameObject* old = m_goGameState.Get()) world.DestroyImmediate(old);
    const auto index = static_cast<int32_t>(iState);
    const bool known = index >= 0 && index < s_iNumGameStates;
    m_goGameState = world.CreateObject(known ? std::string(m_aGameStateNames[index]) : "GS_Unknown");
    m_iActiveState = iState;
    AddComponentToGameStateObject(iState);
}

void GameStateManager::AddComponentToGameStateObject(EGameStates iState) {
    eng::GameObject* o = m_goGameState.Get();
    if (!o) return;
    switch (iState) {
        case EGameStates::_SPLASHSCREEN_ENTER: o->AddComponent<gs_SplashScreen_Enter>(); break;
        case EGameStates::_SPLASHSCREEN_IN: o->AddComponent<gs_SplashScreen_In>(); break;
        case EGameStates::_SPLASHSCREEN_EXIT: o->AddComponent<gs_SplashScreen_Exit>(); break;
        case EGameStates::_MAINMENU_ENTER: o->AddComponent<gs_MainMenu_Enter>(); break;
        case EGameStates::_MAINMENU_IN: o->AddComponent<gs_MainMenu_In>(); break;
        case EGameStates::_MAINMENU_EXIT: o->AddComponent<gs_MainMenu_Exit>(); break;
        case EGameStates::_GAME_ENTER: o->AddComponent<gs_Game_Enter>(); break;
        case EGameStates::_GAME_IN: o->AddComponent<gs_Game_In>(); break;
        case EGameStates::_GAME_EXIT: o->AddComponent<gs_Game_Exit>(); break;
        case EGameStates::_DEVMODE_ENTER_LEVEL: o->AddComponent<gs_DevModeEnterLevel>(); break;
        case EGameStates::_GAME_SELECT_ENTER: o->AddComponent<gs_GameSelect_Enter>(); break;
        case EGameStates::_GAME_SELECT_IN: o->AddComponent<gs_GameSelect_In>(); break;
        case EGameStates::_GAME_SELECT_EXIT: o->AddComponent<gs_GameSelect_Exit>(); break;
        case EGameStates::_BRAKKUS_MAINMENU_ENTER: o->AddComponent<gs_Brakkus_MainMenu_Enter>(); break;
        case EGameStates::_BRAKKUS_MAINMENU_IN: o->AddComponent<gs_Brakkus_MainMenu_In>(); break;
        case EGameStates::_BRAKKUS_MAINMENU_EXIT: o->AddComponent<gs_Brakkus_MainMenu_Exit>(); break;
        case EGameStates::_BRAKKUS_GAME_ENTER: o->AddComponent<gs_Brakkus_Game_Enter>(); break;
        case EGameStates::_BRAKKUS_GAME_IN: o->AddComponent<gs_Brakkus_Game_In>(); break;
        case EGameStates::_BRAKKUS_GAME_EXIT: o->AddComponent<gs_Brakkus_Game_Exit>(); break;
        case EGameStates::_BRAKKUS_HIGHSCORE_ENTER: o->AddComponent<gs_Brakkus_HighScore_Enter>(); break;
        case EGameStates::_BRAKKUS_HIGHSCORE_IN: o->AddComponent<gs_Brakkus_HighScore_In>(); break;
        case EGameStates::_BRAKKUS_HIGHSCORE_EXIT: o->AddComponent<gs_Brakkus_HighScore_Exit>(); break;
        case EGameStates::_QUELLAN_HIGHSCORE_ENTER: o->AddComponent<gs_Quellan_Highscore_Enter>(); break;
        case EGameStates::_QUELLAN_HIGHSCORE_IN: o->AddComponent<gs_Quellan_HighScore_In>(); break;
        case EGameStates::_QUELLAN_HIGHSCORE_EXIT: o->AddComponent<gs_Quellan_HighScore_Exit>(); break;
    }
}
