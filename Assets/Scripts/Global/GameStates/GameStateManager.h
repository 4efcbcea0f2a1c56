#pragma once
// The application flow: one state machine of 25 states (EGameStates), a component on the root
// object "GameInstance". It keeps exactly one state alive on a dedicated state object and
// replaces it on every change. A change may also load a content scene ("SplashScreen",
// "MainMenu", "Lvl_Level1", "Lvl_Brakkus") beside the persistent root scene; the previous
// content scene is unloaded and the new state object goes into the new scene.
//
// While a load is in flight the old state keeps running, and every further change is refused
// ("Change State called while waiting to load!"); states ask CanChangeState first and try again
// later.
#include <array>
#include <string>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Core/Scene.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Global/GameStates/EGameStates.h"
#include "Global/GameStates/GameStateFlow.h"

class GameInstance;
class GameState;

class GameStateManager : public eng::Component, public GameStateFlow {
public:
    /// The state object names, by state value (from the table of states in the .cpp).
    static const std::array<std::string_view, s_iNumGameStates> m_aGameStateNames;
    /// The level scenes a development start may open.
    static constexpr std::array<std::string_view, 2> s_aLevelScenes = {"Lvl_Level1", "Lvl_Brakkus"};

    /// The object carrying the active state; none before the first change.
    inline static eng::Ref<eng::GameObject> m_goGameState;
    /// Level scene to open directly in a development start ("" for a normal start).
    inline static std::string m_sDevmodeRoomToLoad;
    /// The content scene loaded by the last change that named one (0: none).
    inline static int m_LoadedScene = 0;

    bool m_bBrakkusGameMode = false;
    bool m_bWaitingForLoad = false;
    EGameStates m_iNewState = EGameStates::_SPLASHSCREEN_ENTER;
    eng::Ref<GameInstance> m_gcGameInstance;

    /// The running machine (the one on "GameInstance"), or null.
    static GameStateManager* Current();

    /// Development start, before the root scene is built: the next machine created opens this
    /// level and starts its game directly. False, with a message naming the known levels,
    /// for any other level name.
    static bool RequestDevelopmentStart(std::string_view sLevelName, bool bIsBrakkus, std::string& error);
    static bool IsLevelScene(std::string_view sName);

    void ChangeState(EGameStates iState, std::string_view sLevelName, bool bClearTimers) override;
    bool CanChangeState() const override { return !m_bWaitingForLoad; }
    /// A scene finished loading: the pending change completes.
    void SceneLoaded(eng::Scene& scene);
    GameState* GetActiveGameState() const;
    /// The state entered last.
    EGameStates GetActiveState() const override { return m_iActiveState; }
    std::string_view GetActiveStateObjectName() const override;
    bool IsBrakkusGameMode() const override { return m_bBrakkusGameMode; }
    void SetBrakkusGameMode(bool bBrakkus) override { m_bBrakkusGameMode = bBrakkus; }

    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;

    static void Describe(eng::Fields<GameStateManager>& f) {}

protected:
    void FinaliseChangeState(EGameStates iState);

private:
    void AddComponentToGameStateObject(EGameStates iState);

    EGameStates m_iActiveState = EGameStates::_SPLASHSCREEN_ENTER;
    inline static std::string s_sRequestedLevel;
    inline static bool s_bRequestedBrakkus = false;
};
