#pragma once
// Game A's game-over screen, for 4.5 s of the UI clock (the completion sequence leaves the game
// clock stopped) or until Back, Confirm or Pause; then the high-score states with the menu scene.
// gs_Brakkus_Game_Exit is the same for game B, on the game clock.
#include <memory>

#include "Global/GameStates/GameState.h"
#include "Player/PlayerActions.h"

class gs_Game_Exit : public GameState {
public:
    float m_fEventTime = 0.0f;
    std::unique_ptr<PlayerActions> m_PlayerActionsBindings;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

protected:
    virtual float Clock() const;
    /// Leaves for the high-score entry of this game.
    virtual void LeaveGameOver();
};

// Game B's game-over screen, on the game clock.
class gs_Brakkus_Game_Exit : public gs_Game_Exit {
protected:
    float Clock() const override;
    void LeaveGameOver() override;
};
