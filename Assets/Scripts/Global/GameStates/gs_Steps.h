#pragma once
// The flow's passing states: each does one thing when it becomes active and moves on as soon as
// the machine can change (no scene load pending). What each does is its plan in gs_Steps.cpp;
// the names below keep every such state a type of its own.
#include <string_view>

#include "Global/GameStates/GameState.h"

struct StepPlan {
    /// The state's start step; null for a state that only passes on.
    void (*Start)(GameState& state) = nullptr;
    EGameStates iNext = EGameStates::_SPLASHSCREEN_ENTER;
    /// Picks the next state at the change instead of iNext, when set.
    EGameStates (*ChooseNext)(const GameState& state) = nullptr;
    /// The content scene the change loads; "" keeps the current one.
    std::string_view sScene = "";
    bool bClearTimers = true;
};

template <const StepPlan& Plan>
class gs_Step : public GameState {
public:
    void OnStart() override {
        if (Plan.Start) Plan.Start(*this);
    }
    void OnFrame() override {
        if (CanChangeState())
            ChangeState(Plan.ChooseNext ? Plan.ChooseNext(*this) : Plan.iNext, Plan.sScene, Plan.bClearTimers);
    }
};

namespace GameSteps {
extern const StepPlan kSplashScreenEnter, kSplashScreenExit, kGameSelectEnter, kGameSelectExit, kGameEnter,
    kBrakkusGameEnter, kBrakkusHighScoreEnter, kQuellanHighScoreEnter, kBrakkusHighScoreExit, kQuellanHighScoreExit,
    kDevModeEnterLevel;
}  // namespace GameSteps

using gs_SplashScreen_Enter = gs_Step<GameSteps::kSplashScreenEnter>;
using gs_SplashScreen_Exit = gs_Step<GameSteps::kSplashScreenExit>;
using gs_GameSelect_Enter = gs_Step<GameSteps::kGameSelectEnter>;
using gs_GameSelect_Exit = gs_Step<GameSteps::kGameSelectExit>;
using gs_Game_Enter = gs_Step<GameSteps::kGameEnter>;
using gs_Brakkus_Game_Enter = gs_Step<GameSteps::kBrakkusGameEnter>;
using gs_Brakkus_HighScore_Enter = gs_Step<GameSteps::kBrakkusHighScoreEnter>;
using gs_Quellan_Highscore_Enter = gs_Step<GameSteps::kQuellanHighScoreEnter>;
using gs_Brakkus_HighScore_Exit = gs_Step<GameSteps::kBrakkusHighScoreExit>;
using gs_Quellan_HighScore_Exit = gs_Step<GameSteps::kQuellanHighScoreExit>;
using gs_DevModeEnterLevel = gs_Step<GameSteps::kDevModeEnterLevel>;
