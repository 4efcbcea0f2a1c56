#pragma once
// Game A in play. The game ends 1 s after the last life is lost, at once on a tap after that,
// or when "_BEING_EXIT_GAME" arrives (quit from the pause screen, end of the completion
// sequence). Every frame, after all other per-frame work, the game mode carries out the deaths
// marked during the frame. gs_Brakkus_Game_In is the same for game B.
#include <cstdint>

#include "Global/GameStates/GameState.h"

class gs_Game_In : public GameState {
public:
    static constexpr float s_fEndGameDelay = 1.0f;

    bool doEnableTapToDismissGameOver = false;
    bool didBeginningTouchOccur = false;
    uint64_t timerID = 0;

    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;

    /// The last life is gone: the game ends 1 s from now, or at once on a tap.
    void OnBeginExitGame();
    /// Ends the game now.
    virtual void ExitGame();
    /// The listener of "_BEING_EXIT_GAME".
    void OnBeginExitFromPauseScreen() { ExitGame(); }

protected:
    /// Game A shows its HUD at once; in game B the wave controller does that.
    virtual void AfterEnteringSpawnRoom();

    bool m_bExited = false;  // ExitGame runs once, however it was reached

private:
    void WatchForTap();
    bool m_bLastLifeSeen = false;
};

// Game B in play.
class gs_Brakkus_Game_In : public gs_Game_In {
public:
    void ExitGame() override;

protected:
    void AfterEnteringSpawnRoom() override {}
};
