// The arcade package as one run of the engine's app: the command line, the boot into the root
// scene (or a development start), and replays. Main.cpp runs it; tools run it to watch a real
// game from inside.
//
// Game options:
//   --game quellan|brakkus   development start: skip the front end and open that game's level
//                            (with --autoplay: the game the attract mode plays every time)
//   --autoplay               the attract mode (see Global/Autoplay.h)
#include "Global/GameApp.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/App/App.h"
#include "Engine/Core/World.h"
#include "Global/Autoplay.h"
#include "Global/Core/Types.h"
#include "Global/GameEngineDef.h"
#include "Global/GameStateCheck.h"
#include "Global/GameStates/GameStateManager.h"
#include "Global/WatchRun.h"
#include "UI/DevMenu.h"

namespace {

struct GameOptions {
    std::optional<bool> bBrakkus;  // --game: which game
    bool bAutoplay = false;
    std::optional<float> fPlaySeconds;  // --play-seconds: the attract mode's play time per game
};

/// Development options that change play and so travel with a recording (the pilot does not:
/// its moves are in the recorded input).
constexpr std::string_view s_aRecordedDevOptions[] = {"god", "nodrop", "mute"};

std::string StartEntry(const GameOptions& options) {
    if (!options.bBrakkus || options.bAutoplay) return "frontend";  // the attract mode runs the whole front end
    return *options.bBrakkus ? "brakkus" : "quellan";
}

void DescribeRun(const GameOptions& options, std::vector<std::pair<std::string, std::string>>& run) {
    run.emplace_back("start", StartEntry(options));
    std::string sDev;
    for (std::string_view option : s_aRecordedDevOptions)
        if (DevMenu::DevOption(option)) sDev += (sDev.empty() ? "" : ",") + std::string(option);
    if (DevMenu::IsDevelopmentRun()) run.emplace_back("dev", sDev.empty() ? "on" : sDev);
}

bool ApplyRun(GameOptions& options, const eng::Replay& replay, std::string& error) {
    if (options.bAutoplay) {
        error = "--autoplay cannot be used with --replay: the replay holds the pilot's input";
        return false;
    }
    const std::string_view sStart = replay.Run("start");
    if (sStart != "frontend" && sStart != "quellan" && sStart != "brakkus") {
        error = "the replay does not say how its run started (expected 'run start frontend|quellan|brakkus')";
        return false;
    }
    if (options.bBrakkus && StartEntry(options) != sStart) {
        error = "--game " + StartEntry(options) + " differs from the replay's start (" + std::string(sStart) +
                "); leave --game out to replay";
        return false;
    }
    if (sStart == "frontend") options.bBrakkus.reset();
    else options.bBrakkus = sStart == "brakkus";

    // The recording's development options, not this shell's.
    const std::string_view sDev = replay.Run("dev");
#ifdef QUELLAN_DEVELOPMENT
    DevMenu::OverrideDevelopmentRun(!sDev.empty(), sDev == "on" ? std::string_view{} : sDev);
#else
    if (!sDev.empty()) {
        error = "the replay was recorded with development options (" + std::string(sDev) +
                "); it plays only in a development build";
        return false;
    }
#endif
    return true;
}

}  // namespace

int RunGame(int argc, const char* const* argv, const std::function<void(eng::World&)>& afterBoot) {
    GameOptions options;
    eng::AppConfig config;
    config.engine = GameEngineDef();
    config.version = QUELLAN_VERSION;
    config.addOptions = [&options](eng::OptionParser& parser) {
        parser.AddOption(
            "--game", "quellan|brakkus",
            "start that game's level directly, skipping the front end (with --autoplay: the game it plays)",
            [&options](const std::string& value) -> std::string {
                if (value == "quellan") options.bBrakkus = false;
                else if (value == "brakkus") options.bBrakkus = true;
                else return "unknown game \"" + value + "\"; the games are quellan and brakkus";
                return "";
            });
        parser.AddOption(
            "--autoplay", "",
            "attract mode: a built-in player picks a game, plays it, enters initials, and goes on to the other",
            [&options](const std::string&) -> std::string {
                options.bAutoplay = true;
                return "";
            });
        parser.AddOption("--play-seconds", "S",
                         "attract mode: seconds of play per game before the pilot quits (default 120, at most 600)",
                         [&options](const std::string& value) -> std::string {
                             char* end = nullptr;
                             const float f = std::strtof(value.c_str(), &end);
                             if (value.empty() || *end || !(f > 0.0f && f <= Autoplay::s_fMaxPlaySeconds))
                                 return "expects seconds between 0 and 600, got '" + value + "'";
                             options.fPlaySeconds = f;
                             return "";
                         });
    };
    config.boot = [&options, &afterBoot](eng::World& world, const eng::AppOptions&, std::string& error) {
        // The attract mode always runs the whole front end; otherwise --game is the development start.
        if (options.bBrakkus && !options.bAutoplay) {
            const std::string_view level = *options.bBrakkus ? Types::s_sSCENE_Brakkus : Types::s_sSCENE_QuellanLvl1;
            if (!GameStateManager::RequestDevelopmentStart(level, *options.bBrakkus, error)) return false;
        }
        if (!world.LoadSceneNow("Root")) {
            error = world.FatalReason().empty() ? "cannot load the root scene" : world.FatalReason();
            return false;
        }
        if (options.bAutoplay) {
            const Autoplay::EGameChoice choice = !options.bBrakkus   ? Autoplay::EGameChoice::_ALTERNATE
                                                 : *options.bBrakkus ? Autoplay::EGameChoice::_BRAKKUS
                                                                     : Autoplay::EGameChoice::_QUELLAN;
            Autoplay* bot = Autoplay::Start(world, choice);
            if (options.fPlaySeconds) bot->m_fPlaySeconds = *options.fPlaySeconds;
        }
        // Losing focus or a controller pauses a game in play (a watched run pauses only where
        // its recording did).
        if (eng::App* app = eng::App::Current())
            app->OnPauseWorthyEvent(
                [](eng::PauseReason reason) { WatchRun::OnPauseWorthyEvent(reason == eng::PauseReason::FocusLost); });
        if (afterBoot) afterBoot(world);
        return true;
    };
    config.describeRun = [&options](std::vector<std::pair<std::string, std::string>>& run) {
        DescribeRun(options, run);
    };
    config.applyRun = [&options](const eng::Replay& replay, std::string& error) {
        return ApplyRun(options, replay, error);
    };
    config.describeState = &GameStateCheck::Describe;
    config.beforeStep = &WatchRun::BeforeStep;
    eng::App app(std::move(config));
    return app.Run(argc, argv);
}
