#pragma once
// What the flow's states and the game ask of the state machine: change state, whether a change
// may start now, and which state is active. The machine (GameStateManager, on "GameInstance")
// answers through this and registers itself as it is created, so the states and the game need
// nothing of the machine that builds every state.
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Global/GameStates/EGameStates.h"

class GameStateFlow {
public:
    /// The running machine, or null before one is created and after it is gone.
    static GameStateFlow* Current();

    virtual void ChangeState(EGameStates iState, std::string_view sLevelName, bool bClearTimers) = 0;
    /// False while a scene load is in flight.
    virtual bool CanChangeState() const = 0;
    /// The state entered last.
    virtual EGameStates GetActiveState() const = 0;
    /// The name of the active state's object.
    virtual std::string_view GetActiveStateObjectName() const = 0;
    /// In a development start: whether the level belongs to game B.
    virtual bool IsBrakkusGameMode() const = 0;
    /// Which game the level about to start belongs to (a watched best run picks its own).
    virtual void SetBrakkusGameMode(bool bBrakkus) = 0;

protected:
    virtual ~GameStateFlow() = default;
    /// The machine, as it is created: the one Current answers with.
    static void Register(eng::Component* machine) { s_machine = machine; }

private:
    inline static eng::Ref<eng::Component> s_machine;
};
