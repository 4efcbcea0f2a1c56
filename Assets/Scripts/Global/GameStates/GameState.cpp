#include "Global/GameStates/GameState.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Global/GameInstance.h"
#include "Global/GameStates/GameStateFlow.h"

void GameState::OnCreate() {
    eng::Log::Info("GameState: " + m_sStateName + "\n");
    if (eng::GameObject* root = eng::World::Current().Find(GameInstance::s_sObjectName))
        if (auto* machine = root->GetComponent<GameStateFlow>())
            m_gcGameStateManager = dynamic_cast<eng::Component*>(machine);
    m_gcGameInstance = GameInstance::Object();
}

GameStateFlow* GameState::Machine() const { return dynamic_cast<GameStateFlow*>(m_gcGameStateManager.Get()); }
GameInstance* GameState::Game() const { return m_gcGameInstance.Get(); }

GameAudioManager* GameState::Audio() const {
    GameInstance* gi = Game();
    return gi ? gi->GetAudioManager() : nullptr;
}

bool GameState::CanChangeState() const {
    GameStateFlow* machine = Machine();
    return machine && machine->CanChangeState();
}

void GameState::ChangeState(EGameStates iState, std::string_view sLevelName, bool bClearTimers) {
    if (GameStateFlow* machine = Machine()) machine->ChangeState(iState, sLevelName, bClearTimers);
}
