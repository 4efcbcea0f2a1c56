#include "Global/GameStates/gs_Steps.h"

#include "Engine/Input/InputSystem.h"
#include "Global/Core/GAssert.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/Types.h"
#include "Global/GameAudioManager.h"
#include "Global/GameInstance.h"
#include "Global/GameStates/GameStateFlow.h"
#include "Global/WatchRun.h"
#include "UI/GameOverScreen.h"
#include "UI/GameSelect.h"
#include "UI/HighScore_Braklan.h"
#include "UI/HighScore_Quelkus.h"
#include "UI/UiGameLink.h"

namespace {

// Starting a game: the touch sticks come on with play.
void StartGame(GameState& state, void (GameInstance::*start)()) {
    if (auto* input = eng::InputSystem::Current()) input->SetVirtualSticksEnabled(true);
    if (GameInstance* gi = state.Game()) (gi->*start)();
}

// After a game (or a watched best run), with the menu scene loaded: the game-over screen goes
// and the high-score screen comes up (initials entry when the score qualified, else the table).
template <class Screen>
void ShowHighScore(GameState& state, Screen* (GameInstance::*screenOf)() const, std::string_view sMissingMessage) {
    WatchRun::Finish();  // a watched best run comes back to its table here
    GameInstance* gi = state.Game();
    if (GameOverScreen* over = gi ? gi->GetGameOverScreen() : nullptr) over->OnHideInstant();
    Screen* screen = gi ? (gi->*screenOf)() : nullptr;
    GAssert::Assert(screen != nullptr, sMissingMessage);
    if (screen) screen->OnShowInstant();
}

template <class Screen>
void HideHighScore(GameState& state, Screen* (GameInstance::*screenOf)() const) {
    Screen* screen = state.Game() ? (state.Game()->*screenOf)() : nullptr;
    GAssert::Assert(screen != nullptr, "Unable to get reference to the high score ui!");
    if (screen) screen->OnHideInstant();
}

bool IsDevelopmentStartOfBrakkus(const GameState& state) {
    return state.Machine() && state.Machine()->IsBrakkusGameMode();
}

}  // namespace

namespace GameSteps {

// Start of the flow: loads the splash scene at once.
const StepPlan kSplashScreenEnter{.iNext = EGameStates::_SPLASHSCREEN_IN, .sScene = "SplashScreen"};

// End of the splash: game B is unlocked and the menu scene with the game-select screen loads.
const StepPlan kSplashScreenExit{.Start = [](GameState&) { GameGlobals::SetGameEvent(Types::s_iGE_BrakkusUnlocked); },
                                 .iNext = EGameStates::_GAME_SELECT_ENTER,
                                 .sScene = "MainMenu"};

// Shows the game-select screen; the in-state waits for the choice.
const StepPlan kGameSelectEnter{.Start =
                                    [](GameState& state) {
                                        UiGameLink::SetCursorVisible(true);
                                        // Carries on from the splash or a main menu; fades in after a development start.
                                        if (GameAudioManager* audio = state.Audio()) audio->PlayFrontEndMusic();
                                        GameSelect* select = state.Game() ? state.Game()->GetGameSelectMenu() : nullptr;
                                        GAssert::Assert(select != nullptr,
                                                        "Unable to get reference to game select UI!");
                                        if (select) select->OnShow();
                                    },
                                .iNext = EGameStates::_GAME_SELECT_IN};

// Hides the game-select screen and goes to the chosen game's main menu.
const StepPlan kGameSelectExit{
    .Start =
        [](GameState& state) {
            if (GameSelect* select = state.Game() ? state.Game()->GetGameSelectMenu() : nullptr) select->OnHide();
        },
    .ChooseNext =
        [](const GameState& state) {
            const bool bQuellan = !state.Game() || state.Game()->m_bIsQuellan();
            return bQuellan ? EGameStates::_MAINMENU_ENTER : EGameStates::_BRAKKUS_MAINMENU_ENTER;
        }};

// Starts a game of game A (a new player, fresh defaults) and goes into play, keeping the timers
// the start armed.
const StepPlan kGameEnter{.Start = [](GameState& state) { StartGame(state, &GameInstance::StartGameQuellan); },
                          .iNext = EGameStates::_GAME_IN,
                          .bClearTimers = false};

// The same for game B; this change clears the timers.
const StepPlan kBrakkusGameEnter{.Start = [](GameState& state) { StartGame(state, &GameInstance::StartGameBrakkus); },
                                 .iNext = EGameStates::_BRAKKUS_GAME_IN};

const StepPlan kBrakkusHighScoreEnter{.Start =
                                          [](GameState& state) {
                                              ShowHighScore(state, &GameInstance::GetHighScoreBrakkus,
                                                            "Unable to get Brakkus High Score Controller!");
                                          },
                                      .iNext = EGameStates::_BRAKKUS_HIGHSCORE_IN};

// Game A's also puts the game camera back to its defaults.
const StepPlan kQuellanHighScoreEnter{.Start =
                                          [](GameState& state) {
                                              ShowHighScore(state, &GameInstance::GetHighScoreQuellan,
                                                            "Unable to get Quellan High Score Controller!");
                                              if (GameInstance* gi = state.Game()) gi->ResetGameCamera();
                                          },
                                      .iNext = EGameStates::_QUELLAN_HIGHSCORE_IN};

// Hides the high-score screen and returns to that game's main menu.
const StepPlan kBrakkusHighScoreExit{
    .Start = [](GameState& state) { HideHighScore(state, &GameInstance::GetHighScoreBrakkus); },
    .iNext = EGameStates::_BRAKKUS_MAINMENU_ENTER};
const StepPlan kQuellanHighScoreExit{
    .Start = [](GameState& state) { HideHighScore(state, &GameInstance::GetHighScoreQuellan); },
    .iNext = EGameStates::_MAINMENU_ENTER};

// Development start: the level scene is loaded; start its game and go straight into play.
// Timers armed by the game start survive the change.
const StepPlan kDevModeEnterLevel{.Start =
                                      [](GameState& state) {
                                          GameInstance* gi = state.Game();
                                          if (!gi) return;
                                          if (IsDevelopmentStartOfBrakkus(state)) gi->StartGameBrakkus();
                                          else gi->StartGameQuellan();
                                      },
                                  .ChooseNext =
                                      [](const GameState& state) {
                                          return IsDevelopmentStartOfBrakkus(state) ? EGameStates::_BRAKKUS_GAME_IN
                                                                                    : EGameStates::_GAME_IN;
                                      },
                                  .bClearTimers = false};

}  // namespace GameSteps
