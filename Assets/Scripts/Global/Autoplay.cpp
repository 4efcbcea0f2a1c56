#include "Global/Autoplay.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UISystem.h"
#include "Global/Core/BestRuns.h"
#include "Global/Core/GameGlobals.h"
#include "Global/GameInstance.h"
#include "Global/GameMode.h"
#include "Global/GameStates/GameStateManager.h"
#include "Global/WatchRun.h"
#include "Player/PlayerActions.h"
#include "Player/PlayerState.h"
#include "UI/HighScore_Quelkus.h"
#include "UI/InGamePauseScreen.h"

namespace {
// What the screens' buttons call, by name.
constexpr std::string_view kPickQuellan = "OnButtonQuellanClicked";
constexpr std::string_view kPickBrakkus = "OnButtonBrakkusClicked";
constexpr std::string_view kPlay = "OnButtonPlayPressed";
constexpr std::string_view kExitQuellanMenu = "OnExitGamePressed";
constexpr std::string_view kExitBrakkusMenu = "OnButtonExitGamePressed";
constexpr std::string_view kQuit = "OnQuitButtonPressed";
// The UI's own action names.
constexpr std::string_view kNavigate = "Navigate";
constexpr std::string_view kSubmit = "Submit";

constexpr int kSettleFrames = 30;  // let a screen finish appearing before acting on it
constexpr int kPauseFallbackFrames = 30;
constexpr int kSteerGiveUpFrames = 240;
constexpr int kTableDismissFrames = 90;
constexpr float kFrameSeconds = 1.0f / 60.0f;
// The initials the bot enters, as alphabet positions (that many presses of Up from "A").
constexpr std::array<int, 3> kInitials = {1, 14, 19};  // "BOT"

bool IsGameIn(EGameStates s) { return s == EGameStates::_GAME_IN || s == EGameStates::_BRAKKUS_GAME_IN; }
}  // namespace

Autoplay* Autoplay::Start(eng::World& world, EGameChoice eChoice) {
    eng::GameObject* o = world.CreateObject("Autoplay");
    world.KeepAlive(o);
    auto* bot = o->AddComponent<Autoplay>();
    bot->m_eChoice = eChoice;
    return bot;
}

void Autoplay::Say(std::string_view line) const {
    char sLine[160];  // on the stack: the pilot's remarks during play allocate nothing
    if (line.size() + 16 > sizeof sLine) {
        eng::Log::Info("Autoplay: " + std::string(line));
        return;
    }
    std::snprintf(sLine, sizeof sLine, "Autoplay: %.*s", static_cast<int>(line.size()), line.data());
    eng::Log::Info(sLine);
}

void Autoplay::OnStart() {
    m_fPlaySeconds = std::min(m_fPlaySeconds, s_fMaxPlaySeconds);
    m_aSteps.reserve(64);
}

void Autoplay::Queue(std::string_view action, eng::Vec2 value, int holdFrames, int restFrames) {
    m_aSteps.push_back({std::string(action), value, holdFrames, restFrames});
}

void Autoplay::OnFrame() {
    GameStateManager* machine = GameStateManager::Current();
    if (!machine) return;
    const EGameStates eState = machine->GetActiveState();
    if (!m_bHaveState || eState != m_eState) {
        m_bHaveState = true;
        m_eState = eState;
        m_iStateFrames = 0;
        OnStateEntered(eState);
    }
    ++m_iStateFrames;
    if (IsGameIn(eState)) {
        m_fPlayedSeconds += kFrameSeconds;
        ReportLives();
    }

    // A watched run takes no presses but Escape's (the recording is its input).
    if (WatchRun::Playing()) {
        m_aSteps.clear();
        m_iStep = 0;
        return;
    }
    // Presses under way come first: hold, then rest, then the next one.
    if (m_iStep < m_aSteps.size()) {
        Step& step = m_aSteps[m_iStep];
        if (step.holdFrames > 0) {
            if (auto* input = eng::InputSystem::Current()) input->SetScriptedVector(step.action, step.value);
            --step.holdFrames;
        } else if (step.restFrames > 0) {
            --step.restFrames;
        } else {
            ++m_iStep;
        }
        return;
    }
    m_aSteps.clear();
    m_iStep = 0;
    Decide(eState);
}

// The pilot's log says when the score earned a life, so a run shows the economy at work.
void Autoplay::ReportLives() {
    GameInstance* game = GameInstance::Object();
    eng::GameObject* ship = game ? game->GetPlayerObject() : nullptr;
    const PlayerState* player = ship ? ship->GetComponent<PlayerState>() : nullptr;
    if (!player) return;
    if (m_iLivesSeen != 0 && player->m_iLives > m_iLivesSeen)
        Say("extra life at " + std::to_string(player->m_iScore) + " points, " + std::to_string(player->m_iLives) +
            " lives");
    m_iLivesSeen = player->m_iLives;
}

void Autoplay::OnStateEntered(EGameStates eState) {
    m_iSteerFrames = 0;
    switch (eState) {
        case EGameStates::_SPLASHSCREEN_IN: Say("waiting out the splash"); break;
        case EGameStates::_GAME_SELECT_IN:
            m_bPlayedSinceSelect = false;
            m_bPickQuellan = m_eChoice == EGameChoice::_ALTERNATE ? m_bNextQuellan : m_eChoice == EGameChoice::_QUELLAN;
            m_bNextQuellan = !m_bPickQuellan;
            Say(m_bPickQuellan ? "picking Quellan" : "picking Brakkus");
            break;
        case EGameStates::_GAME_IN:
        case EGameStates::_BRAKKUS_GAME_IN:
            if (WatchRun::Active()) {
                Say("watching the best run");
                break;
            }
            ++m_iGamesStarted;
            m_bWatchNext = true;
            m_bPlayedSinceSelect = true;
            m_fPlayedSeconds = 0.0f;
            m_bQuitRequested = false;
            m_iPauseWaitFrames = 0;
            m_iLivesSeen = 0;
            Say("playing for up to " + std::to_string(static_cast<int>(m_fPlaySeconds)) + " s");
            break;
        case EGameStates::_GAME_EXIT:
        case EGameStates::_BRAKKUS_GAME_EXIT: Say("game over; waiting for the high scores"); break;
        case EGameStates::_QUELLAN_HIGHSCORE_IN:
        case EGameStates::_BRAKKUS_HIGHSCORE_IN:
            m_bInitialsQueued = false;
            m_bTableDismissed = false;
            break;
        default: break;
    }
}

void Autoplay::Decide(EGameStates eState) {
    if (m_iStateFrames < kSettleFrames) return;
    switch (eState) {
        case EGameStates::_GAME_SELECT_IN:
            SteerTo(m_bPickQuellan ? kPickQuellan : kPickBrakkus, m_bPickQuellan ? "Quellan" : "Brakkus");
            break;
        case EGameStates::_MAINMENU_IN:
            if (m_bPlayedSinceSelect) SteerTo(kExitQuellanMenu, "exit to game select");
            else if (!WatchBestRun(false)) SteerTo(kPlay, "play");
            break;
        case EGameStates::_BRAKKUS_MAINMENU_IN:
            if (m_bPlayedSinceSelect) SteerTo(kExitBrakkusMenu, "exit to game select");
            else if (!WatchBestRun(true)) SteerTo(kPlay, "play");
            break;
        case EGameStates::_GAME_IN:
        case EGameStates::_BRAKKUS_GAME_IN:
            if (!WatchRun::Active()) PlayStep();
            break;
        case EGameStates::_QUELLAN_HIGHSCORE_IN: HighScoreStep(true); break;
        case EGameStates::_BRAKKUS_HIGHSCORE_IN: HighScoreStep(false); break;
        default: break;
    }
}

void Autoplay::PlayStep() {
    // Until the games exist there is nothing to steer; the bot idles out its play time.
    GameInstance* gi = GameInstance::Object();
    InGamePauseScreen* pause = gi ? gi->GetPauseScreen() : nullptr;
    if (pause && pause->IsShowing()) {
        SteerTo(kQuit, "quit");
        return;
    }
    if (m_fPlayedSeconds < m_fPlaySeconds) return;
    if (!m_bQuitRequested) {
        m_bQuitRequested = true;
        m_iPauseWaitFrames = 0;
        Say("play time is up; pressing Pause");
        Queue(PlayerActions::s_sPause, {1.0f, 0.0f}, 3, 2);
        return;
    }
    // The pause press is read by the player's controller, and pausing is refused while the ship
    // dies, respawns or a wave changes: press again until it takes, so the game's own recording
    // holds its pause (a kept best run plays it back). Without a player, pause directly.
    if (++m_iPauseWaitFrames < kPauseFallbackFrames) return;
    if (gi && gi->GetPlayerObject()) {
        m_iPauseWaitFrames = 0;
        Say("the pause did not take; pressing Pause again");
        Queue(PlayerActions::s_sPause, {1.0f, 0.0f}, 3, 2);
        return;
    }
    if (m_iPauseWaitFrames == kPauseFallbackFrames) Say("nothing took the pause press; pausing through the game mode");
    GameMode::PauseGame();
}

bool Autoplay::WatchBestRun(bool bBrakkus) {
    if (!m_bWatchNext) return false;
    m_bWatchNext = false;  // the next visit plays again, so new runs can enter the table
    const int iRow = BestRuns::BestRow(bBrakkus);
    if (iRow < 0) return false;
    std::string sMessage;
    if (!WatchRun::Start(bBrakkus, iRow, sMessage)) {
        Say("not watching the best run: " + (sMessage.empty() ? std::string("busy") : sMessage));
        return false;
    }
    m_bPlayedSinceSelect = true;
    Say("watching the best run, row " + std::to_string(iRow));
    return true;
}

void Autoplay::HighScoreStep(bool bQuellan) {
    GameInstance* gi = GameInstance::Object();
    HighScore_Braklan* screen = !gi ? nullptr : bQuellan ? gi->GetHighScoreQuellan() : gi->GetHighScoreBrakkus();
    if (!screen) return;
    if (screen->IsShowingEntry() && !m_bInitialsQueued) {
        m_bInitialsQueued = true;
        Say("entering initials");
        for (int letter : kInitials) {
            for (int i = 0; i < letter; ++i) Queue(kNavigate, {0.0f, 1.0f}, 1, 2);
            Queue(PlayerActions::s_sConfirm, {1.0f, 0.0f}, 2, 8);
        }
        return;
    }
    if (screen->IsShowingTable() && !m_bTableDismissed && m_iStateFrames > kTableDismissFrames) {
        m_bTableDismissed = true;
        Say("dismissing the table");
        Queue(PlayerActions::s_sConfirm, {1.0f, 0.0f}, 2, 8);
    }
}

eng::Button* Autoplay::FindButton(std::string_view operation) const {
    eng::World& world = eng::World::Current();
    for (size_t i = 0; i < world.SceneCount(); ++i)
        for (const auto& o : world.SceneAt(i)->Objects()) {
            if (o->IsDestroying() || !o->ActiveInHierarchy()) continue;
            auto* button = o->GetComponent<eng::Button>();
            if (!button || !button->IsInteractableInHierarchy()) continue;
            for (const auto& call : button->onClick.Calls())
                if (call.operation && call.operation->name == operation) return button;
        }
    return nullptr;
}

bool Autoplay::PathStep(eng::Selectable* from, eng::Selectable* to, int& dx, int& dy) const {
    eng::UISystem* ui = eng::UISystem::Current();
    if (!ui || !from) return false;
    static constexpr std::array<std::array<int, 2>, 4> kDirs = {{{0, 1}, {0, -1}, {-1, 0}, {1, 0}}};
    struct Node {
        eng::Selectable* s;
        int firstDx, firstDy;
    };
    static std::vector<Node> open;  // kept between searches: steering allocates nothing once grown
    open.clear();
    open.reserve(64);
    open.push_back({from, 0, 0});
    for (size_t i = 0; i < open.size() && open.size() < 64; ++i)
        for (const auto& d : kDirs) {
            eng::Selectable* next = ui->FindNeighbour(open[i].s, d[0], d[1]);
            if (!next) continue;
            const bool seen = std::any_of(open.begin(), open.end(), [next](const Node& n) { return n.s == next; });
            if (seen) continue;
            const int fdx = i == 0 ? d[0] : open[i].firstDx;
            const int fdy = i == 0 ? d[1] : open[i].firstDy;
            if (next == to) {
                dx = fdx;
                dy = fdy;
                return true;
            }
            open.push_back({next, fdx, fdy});
        }
    return false;
}

bool Autoplay::SteerTo(std::string_view operation, std::string_view what) {
    eng::Button* target = FindButton(operation);
    if (!target) return false;
    if (m_sSteerTarget != operation) {
        m_sSteerTarget.assign(operation);  // in the string's own room
        m_iSteerFrames = 0;
    }
    eng::UISystem* ui = eng::UISystem::Current();
    eng::Selectable* selected = ui ? ui->Selected() : nullptr;
    if (selected == target) {
        Say("pressing " + std::string(what));
        Queue(kSubmit, {1.0f, 0.0f}, 2, 10);
        m_sSteerTarget.clear();
        return true;
    }
    int dx = 0, dy = -1;  // with nothing selected, any push selects the screen's first button
    if (selected && !PathStep(selected, target, dx, dy)) dx = 0, dy = 0;
    if ((dx != 0 || dy != 0) && ++m_iSteerFrames < kSteerGiveUpFrames) {
        Queue(kNavigate, {static_cast<float>(dx), static_cast<float>(dy)}, 1, 3);
        return true;
    }
    // No way there by navigation (or it took too long): press it as a tap would.
    Say("cannot reach " + std::string(what) + " by navigation; tapping it");
    target->Click();
    m_sSteerTarget.clear();
    return true;
}
