#pragma once
// Base of every state of the application flow. The state machine keeps exactly one state
// alive at a time, on its own state object, and replaces it on every change. A state works in
// its start step, its per-frame step and in the callbacks of timers and events it registered,
// and moves on only by asking the machine for a change.
#include <string>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Global/GameStates/EGameStates.h"

class GameAudioManager;
class GameInstance;
class GameStateFlow;

class GameState : public eng::Component {
public:
    /// The name of a state that sets none.
    static constexpr std::string_view s_sBaseName = "BaseClass";

    /// The logged state name; the machine sets it from its table of states before creation.
    std::string m_sStateName = std::string(s_sBaseName);
    eng::Ref<GameInstance> m_gcGameInstance;
    /// The machine, seen as the flow it runs (GameStateFlow).
    eng::Ref<eng::Component> m_gcGameStateManager;

    /// The creation step: logs "GameState: <name>", finds the state machine on
    /// "GameInstance" and the game instance. States that do more at creation override it and
    /// call this first.
    void OnCreate() override;

    GameStateFlow* Machine() const;
    GameInstance* Game() const;
    /// The game instance's audio manager, or null.
    GameAudioManager* Audio() const;

protected:
    /// False while the machine waits for a scene load (or has gone).
    bool CanChangeState() const;
    void ChangeState(EGameStates iState, std::string_view sLevelName, bool bClearTimers);
};
