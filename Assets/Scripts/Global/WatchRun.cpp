#include "Global/WatchRun.h"

#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/World.h"
#include "Engine/Data/Template.h"
#include "Engine/Input/InputSystem.h"
#include "Global/Core/BestRuns.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"
#include "Global/Core/Types.h"
#include "Global/GameAudioManager.h"
#include "Global/GameInstance.h"
#include "Global/GameMode.h"
#include "Global/GameStates/GameStateFlow.h"
#include "UI/HighScore_Quelkus.h"
#include "UI/InGamePauseScreen.h"

namespace {

// The tables' WATCH starts here, and every game's start, steps and end come here first.
const bool s_bServesTheTables = [] {
    HighScore_Braklan::s_pStartWatching = [](bool bBrakkus, int iRow, std::string& sMessage) {
        return WatchRun::Start(bBrakkus, iRow, sMessage);
    };
    HighScore_Braklan::s_pTakeWatchMessage = &WatchRun::TakeMessage;
    BestRuns::s_watcher = {&WatchRun::BeginGame, &WatchRun::Step, &WatchRun::EndGame};
    return true;
}();

eng::Ref<eng::GameObject> s_goMark;  // the "REPLAY" mark while it shows

GameStateFlow* Machine() { return GameStateFlow::Current(); }

}  // namespace

bool WatchRun::Start(bool bBrakkus, int iRow, std::string& sMessage) {
    eng::Replay replay;
    switch (BestRuns::Load(BestRuns::Folder(), bBrakkus, iRow, replay, sMessage)) {
        case BestRuns::ELoad::_READY: break;
        case BestRuns::ELoad::_NONE: sMessage = "NO REPLAY FOR THIS ENTRY"; return false;
        case BestRuns::ELoad::_REFUSED: return false;
    }
    GameStateFlow* machine = Machine();
    if (!machine || !machine->CanChangeState()) {
        sMessage.clear();  // a load in flight: the press is dropped, as every menu press is then
        return false;
    }
    eng::Log::Info("WatchRun: watching row " + std::to_string(iRow) + " of " + (bBrakkus ? "Brakkus" : "Quellan") +
                   " (" + std::to_string(replay.steps) + " steps)");
    Start(bBrakkus, std::move(replay));
    return true;
}

// The stored settings hold the one flag, so what a watched game may keep is decided there too.
bool WatchRun::Active() { return GameGlobals::s_bWatchingBestRun; }

void WatchRun::Start(bool bBrakkus, eng::Replay replay) {
    s_replay = std::move(replay);
    GameGlobals::s_bWatchingBestRun = true;
    s_bPlaying = false;
    s_bBrakkus = bBrakkus;
    s_iSteps = 0;
    s_iNextCheck = 0;
    s_sMessage.clear();
    // Made before the game so that nothing of the game is made in between.
    ShowMark(true);
    ShowMark(false);
    if (GameInstance* gi = GameInstance::Object()) {
        if (HighScore_Braklan* screen = bBrakkus ? gi->GetHighScoreBrakkus() : gi->GetHighScoreQuellan())
            screen->OnHideInstant();
        gi->m_bIsQuellan(!bBrakkus);
    }
    if (GameStateFlow* machine = Machine()) {
        machine->SetBrakkusGameMode(bBrakkus);
        if (bBrakkus) machine->ChangeState(EGameStates::_BRAKKUS_GAME_ENTER, Types::s_sSCENE_Brakkus, true);
        else machine->ChangeState(EGameStates::_GAME_ENTER, Types::s_sSCENE_QuellanLvl1, true);
    }
}

void WatchRun::BeginGame() {
    if (!Active()) return;
    if (const auto start = BestRuns::StartPosition(s_replay)) eng::Random::Global().SetPosition(*start);
    if (const auto clock = BestRuns::StartClock(s_replay)) {
        s_fClockShift = *clock - TimerManager::fGameTime();
        TimerManager::SetGameTime(*clock);
    }
    // The recorded input counts its steps from the game's start; the input system counts
    // frames from the process's.
    if (eng::InputSystem* input = eng::InputSystem::Current()) {
        eng::InputScript script;
        const uint64_t iStart = input->FrameNumber();
        for (const eng::InputScriptEvent& e : s_replay.input.Events()) script.Add(e.frame + iStart, e.action, e.value);
        input->PlayScript(script);
        s_bEndHeld = true;  // the press that started the watching does not end it
    }
    s_bPlaying = true;
    s_iSteps = 0;
    s_iNextCheck = 0;
    s_iNextPause = 0;
    ShowMark(true);
}

void WatchRun::Step() {
    if (!Playing()) return;
    ++s_iSteps;
    if (EndPressed()) {
        eng::Log::Info("WatchRun: ended by the player at step " + std::to_string(s_iSteps));
        Abort("");
        return;
    }
    const std::vector<eng::ReplayCheck>& checks = s_replay.checks;
    while (s_iNextCheck < checks.size() && checks[s_iNextCheck].step < s_iSteps) ++s_iNextCheck;
    if (s_iNextCheck >= checks.size() || checks[s_iNextCheck].step != s_iSteps) return;
    static std::string s_sCheck;  // kept between checks: watching allocates nothing for them
    BestRuns::WriteStateCheck(s_sCheck);
    const std::string difference = eng::Replay::Difference(checks[s_iNextCheck].state, s_sCheck);
    ++s_iNextCheck;
    if (difference.empty()) return;
    eng::Log::Warning("WatchRun: the replay differs from its recording at step " + std::to_string(s_iSteps) + ": " +
                      difference);
    Abort(s_sMismatch);
}

void WatchRun::BeforeStep() {
    if (!Playing()) return;
    const std::vector<eng::ReplayPause>& pauses = s_replay.pauses;
    for (; s_iNextPause < pauses.size() && pauses[s_iNextPause].step <= s_iSteps + 1; ++s_iNextPause)
        GameMode::RequestPause();
}

void WatchRun::OnPauseWorthyEvent(bool bFocusLost) {
    if (Playing()) return;
    BestRuns::NotePause(bFocusLost ? "focus" : "controller");
    GameMode::RequestPause();
}

bool WatchRun::EndPressed() {
    const eng::InputSystem* input = eng::InputSystem::Current();
    if (!input) return false;
    const eng::InputDevices& d = input->Devices();
    const bool bHeld = d.Value(eng::InputControl::Key(SDL_SCANCODE_ESCAPE)) > 0.5f ||
                       d.Value(eng::InputControl::Button(SDL_CONTROLLER_BUTTON_B)) > 0.5f;
    const bool bPressed = bHeld && !s_bEndHeld;
    s_bEndHeld = bHeld;
    return bPressed;
}

void WatchRun::StopInput() {
    s_bPlaying = false;
    if (eng::InputSystem* input = eng::InputSystem::Current()) {
        input->StopScript();
        input->ScreenChanged();  // what the player holds now did not play the game
    }
}

void WatchRun::EndGame() {
    if (!Playing()) return;
    // The recording ended here: a game that ends anywhere else did not play as recorded.
    if (s_iSteps != s_replay.steps || s_iNextCheck != s_replay.checks.size()) {
        eng::Log::Warning("WatchRun: the game ended at step " + std::to_string(s_iSteps) + ", recorded " +
                          std::to_string(s_replay.steps));
        s_sMessage = s_sMismatch;
    } else
        eng::Log::Info("WatchRun: the run played as recorded, " + std::to_string(s_iNextCheck) + " of " +
                       std::to_string(s_replay.checks.size()) + " checks held");
    StopInput();
}

void WatchRun::Abort(const std::string& sMessage) {
    if (!Active()) return;
    s_sMessage = sMessage;
    if (!s_bPlaying) return;
    StopInput();
    GameMode::CancelPauseRequest();
    TimerManager::ClearAll();
    Messenger::ClearAll();
    GameInstance* gi = GameInstance::Object();
    if (gi) {
        gi->EndGame();
        if (InGamePauseScreen* pause = gi->GetPauseScreen()) pause->OnHide();
        gi->ResetGameCamera();
        if (GameAudioManager* audio = gi->GetAudioManager()) audio->FadeMusicOutInstant();
    }
    if (eng::InputSystem* input = eng::InputSystem::Current()) input->SetVirtualSticksEnabled(false);
    TimerManager::UnPauseGame();
    if (GameStateFlow* machine = Machine())
        machine->ChangeState(s_bBrakkus ? EGameStates::_BRAKKUS_HIGHSCORE_ENTER : EGameStates::_QUELLAN_HIGHSCORE_ENTER,
                             Types::s_sSCENE_MainMenu, true);
}

void WatchRun::Finish() {
    if (!Active()) return;
    if (s_bPlaying) StopInput();
    RestoreClock();
    GameGlobals::s_bWatchingBestRun = false;
    ShowMark(false);
    s_replay = eng::Replay{};
}

void WatchRun::RestoreClock() {
    // Back on the clock the game would show had nothing been watched: it never runs backwards.
    if (s_fClockShift != 0.0f) TimerManager::SetGameTime(TimerManager::fGameTime() - s_fClockShift);
    s_fClockShift = 0.0f;
}

std::string WatchRun::TakeMessage() { return std::exchange(s_sMessage, std::string{}); }

void WatchRun::Reset() {
    if (s_bPlaying)
        if (eng::InputSystem* input = eng::InputSystem::Current()) input->StopScript();
    if (Active()) RestoreClock();
    s_bPlaying = GameGlobals::s_bWatchingBestRun = false;
    s_iSteps = 0;
    s_iNextCheck = 0;
    s_iNextPause = 0;
    s_replay = eng::Replay{};
    s_sMessage.clear();
    s_goMark.Reset();
}

void WatchRun::ShowMark(bool bShown) {
    if (eng::GameObject* mark = s_goMark.Get()) {
        mark->SetActive(bShown);
        return;
    }
    if (!bShown || !eng::World::HasCurrent()) return;
    std::string error;
    const eng::Prefab prefab = eng::Prefab::Load("UI_ReplayMark", &error);
    if (!prefab.IsValid()) {
        eng::Log::Warning("WatchRun: no replay mark: " + error);
        return;
    }
    if (eng::GameObject* mark = eng::Instantiate(prefab, nullptr)) {
        eng::World::Current().KeepAlive(mark);
        s_goMark = mark;
    }
}
