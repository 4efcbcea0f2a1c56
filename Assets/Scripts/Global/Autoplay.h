#pragma once
// The attract mode: a built-in player that drives the package through its real input actions,
// as someone holding a pad would. It waits out the splash, picks a game on the select screen
// (alternating, or always the one it was given), presses Play, plays (until the games exist:
// idles), quits through the pause screen after its play time unless the last life went first,
// enters initials when asked, dismisses the table and goes back to game select for the next
// game. After a game, the next visit to a game with a stored best run watches that game's best
// run instead of playing. Every decision is logged in one short line.
//
// Buttons are found by what they do (the operation their click calls), and reached by
// navigation steps from the current selection, so the bot works with any screen layout.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Global/GameStates/EGameStates.h"

namespace eng {
class Button;
class Selectable;
class World;
}  // namespace eng

class Autoplay : public eng::Component {
public:
    enum class EGameChoice : int32_t { _ALTERNATE = 0, _QUELLAN = 1, _BRAKKUS = 2 };
    /// Longest stretch of play before the bot quits through the pause screen.
    static constexpr float s_fMaxPlaySeconds = 600.0f;

    EGameChoice m_eChoice = EGameChoice::_ALTERNATE;
    float m_fPlaySeconds = 120.0f;

    /// Adds the bot on an object of its own that survives scene loads.
    static Autoplay* Start(eng::World& world, EGameChoice eChoice);

    void OnStart() override;
    void OnFrame() override;
    /// Decides after the states have run their frame.
    int ExecutionOrder() const override { return 1000; }

    /// Number of games started so far.
    int GamesStarted() const { return m_iGamesStarted; }

private:
    struct Step {
        std::string action;
        eng::Vec2 value;
        int holdFrames;
        int restFrames;
    };

    void ReportLives();
    void OnStateEntered(EGameStates eState);
    void Decide(EGameStates eState);
    void PlayStep();
    void HighScoreStep(bool bQuellan);
    /// Starts watching the game's best stored run when it is its turn; false to play instead.
    bool WatchBestRun(bool bBrakkus);
    /// Moves the selection one step towards the button whose click calls `operation`, or
    /// presses Submit once it is selected. False while no such button is on screen.
    bool SteerTo(std::string_view operation, std::string_view what);
    eng::Button* FindButton(std::string_view operation) const;
    /// First navigation step from `from` to `to` (breadth-first over the UI's neighbours).
    bool PathStep(eng::Selectable* from, eng::Selectable* to, int& dx, int& dy) const;
    void Queue(std::string_view action, eng::Vec2 value, int holdFrames, int restFrames);
    void Say(std::string_view line) const;

    std::vector<Step> m_aSteps;
    size_t m_iStep = 0;
    EGameStates m_eState = EGameStates::_SPLASHSCREEN_ENTER;
    bool m_bHaveState = false;
    int m_iStateFrames = 0;
    bool m_bNextQuellan = true;
    bool m_bPickQuellan = true;
    bool m_bPlayedSinceSelect = false;
    int m_iGamesStarted = 0;
    bool m_bWatchNext = false;  // a game was played since the last watching
    uint32_t m_iLivesSeen = 0;
    float m_fPlayedSeconds = 0.0f;
    bool m_bQuitRequested = false;
    int m_iPauseWaitFrames = 0;
    bool m_bInitialsQueued = false;
    bool m_bTableDismissed = false;
    int m_iSteerFrames = 0;
    std::string m_sSteerTarget;
};
