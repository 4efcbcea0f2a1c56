// The arcade package's entry point: the engine's app runs the root scene, which holds the game
// instance, its state machine and every screen.
//
// Game options:
//   --game quellan|brakkus   development start: skip the front end and open that game's level
//                            (with --autoplay: the game the attract mode plays every time)
//   --autoplay               the attract mode (see Global/Autoplay.h)
#include <optional>
#include <string>

#include "Engine/App/App.h"
#include "Engine/Core/World.h"
#include "Global/Autoplay.h"
#include "Global/Core/Types.h"
#include "Global/GameMode.h"
#include "Global/GameStates/GameStateManager.h"

namespace {

struct GameOptions {
    std::optional<bool> bBrakkus;  // --game: which game
    bool bAutoplay = false;
};

bool InGame() {
    GameStateManager* machine = GameStateManager::Current();
    if (!machine) return false;
    const EGameStates s = machine->GetActiveState();
    return s == EGameStates::_GAME_IN || s == EGameStates::_BRAKKUS_GAME_IN;
}

}  // namespace

int main(int argc, char** argv) {
    GameOptions options;
    eng::AppConfig config;
    config.title = "Quellan";
    config.organisation = "Quellan";
    config.version = QUELLAN_VERSION;
    config.addOptions = [&options](eng::OptionParser& parser) {
        parser.AddOption("--game", "quellan|brakkus",
                         "start that game's level directly, skipping the front end (with --autoplay: the game it plays)",
                         [&options](const std::string& value) -> std::string {
                             if (value == "quellan") options.bBrakkus = false;
                             else if (value == "brakkus") options.bBrakkus = true;
                             else return "unknown game \"" + value + "\"; the games are quellan and brakkus";
                             return "";
                         });
        parser.AddOption("--autoplay", "",
                         "attract mode: a built-in player picks a game, plays it, enters initials, and goes on to the other",
                         [&options](const std::string&) -> std::string {
                             options.bAutoplay = true;
                             return "";
                         });
    };
    config.boot = [&options](eng::World& world, const eng::AppOptions&, std::string& error) {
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
            const Autoplay::EGameChoice choice = !options.bBrakkus ? Autoplay::EGameChoice::_ALTERNATE
                                                 : *options.bBrakkus ? Autoplay::EGameChoice::_BRAKKUS
                                                                     : Autoplay::EGameChoice::_QUELLAN;
            Autoplay::Start(world, choice);
        }
        // Losing focus or a controller pauses a game in play.
        if (eng::App* app = eng::App::Current())
            app->OnPauseWorthyEvent([](eng::PauseReason) {
                if (InGame()) GameMode::PauseGame();
            });
        return true;
    };
    eng::App app(std::move(config));
    return app.Run(argc, argv);
}
