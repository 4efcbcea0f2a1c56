// The arcade package's entry point: the engine's app runs the root scene, which holds the game
// instance, its state machine and every screen.
#include "Engine/App/App.h"
#include "Engine/Core/World.h"

int main(int argc, char** argv) {
    eng::AppConfig config;
    config.title = "Quellan";
    config.organisation = "Quellan";
    config.version = QUELLAN_VERSION;
    config.boot = [](eng::World& world, const eng::AppOptions&, std::string& error) {
        if (!world.LoadSceneNow("Root")) {
            error = world.FatalReason().empty() ? "cannot load the root scene" : world.FatalReason();
            return false;
        }
        return true;
    };
    eng::App app(std::move(config));
    return app.Run(argc, argv);
}
