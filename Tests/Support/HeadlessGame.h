#pragma once
// The game's headless world as the app sets it up, for the scenario tests and the fuzz targets:
// the engine's systems added in the app's order, and the game's process-wide services put back
// as they are when the process starts. Free of any test framework.
#include <string>

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/World.h"
#include "Engine/Data/SceneLoader.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/InputUiSource.h"
#include "Engine/UI/UISystem.h"
#include "Global/Core/BestRuns.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/Messenger.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameStatics.h"
#include "Global/DevModeCheck.h"
#include "Global/GameMode.h"
#include "Player/ControlBindings.h"
#include "UI/UiGameLink.h"

namespace headless {

struct EngineSystems {
    eng::PhysicsSystem physics;
    eng::InputSystem input;
    eng::AudioSystem audio;
    eng::Renderer renderer;
    eng::UISystem ui;
    eng::InputUiSource uiInput{input};

    /// The software renderer without a window and silent audio; false when the renderer fails.
    bool Init(std::string& error) {
        if (!renderer.Init(false, "", 1, &error)) return false;
        audio.Init(true);
        ui.SetInputSource(&uiInput);
        return true;
    }

    /// Makes `world` load scene files and run these systems, in the app's order.
    void AddTo(eng::World& world) {
        eng::SceneLoader::Install(world);
        world.AddSystem(&input);
        world.AddSystem(&physics);
        world.AddSystem(&audio);
        world.AddSystem(&ui);
        world.AddSystem(&renderer);
    }
};

/// The game's static services as a new process has them (the preferences store aside).
inline void ResetGameStatics() { GameStatics::ResetToProcessStart(); }

}  // namespace headless
