#include "Global/GameStates/GameState.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Global/GameInstance.h"
#include "Global/GameStates/GameStateManager.h"

void GameState::OnCreate() {
    eng::Log::Info("GameState: " + m_sStateName + "\n");
    if (eng::GameObject* root = eng::World::Current().Find(GameInstance::s_sObjectName))
        m_gcGameStateManager = root->GetComponent<GameStateManager>();
    m_gcGameInstance = GameInstance::Object();
}

GameStateManager* GameState::Machine() const { return m_gcGameStateManager.Get(); }
GameInstance* GameState::Game() const { return m_gcGameInstance.Get(); }

GameAudioManager* GameState::Audio() const {
    GameInstance* gi = Game();
    return gi ? gi->GetAudioManager() : nullptr;
}

bool GameState::CanChangeState() const {
    GameStateManager* machine = Machine();
    return machine && machine->CanChangeState();
}

void GameState::ChangeState(EGameStates iState, std::string_view sLevelName, bool bClearTimers) {
    if (GameStateManager* machine = Machine()) machine->ChangeState(iState, sLevelName, bClearTimers);
}
