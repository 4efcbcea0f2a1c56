#pragma once
// The engine set up in one call: a definition with defaults that the caller tweaks, then
// Engine::Create, which brings up the five systems (input, physics, audio, UI, renderer) and a
// world that loads scene files and runs them. The app, the scenario tests and the benchmarks
// all start the engine this way, so they all run the same systems in the same order.
//
//   eng::EngineDef def = eng::DefaultEngineDef();
//   def.title = "My game";
//   def.window = true;
//   std::unique_ptr<eng::Engine> engine = eng::Engine::Create(def, error);
//
// The game's own name, picture size and folders come in through the definition; the engine
// keeps none of its own beyond these neutral defaults.
#include <memory>
#include <string>

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/AssetPaths.h"
#include "Engine/Core/PictureSize.h"
#include "Engine/Core/World.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/InputUiSource.h"
#include "Engine/UI/UISystem.h"

namespace eng {

class UiRenderBridge;

struct EngineDef {
    /// The window's title, and the name at the start of the app's messages.
    std::string title = "Game";
    /// The per-user preferences folder is SDL's pref path for (organisation, application).
    std::string organisation = "Game";
    std::string application = "Game";
    AssetSearch assets;
    /// The picture the game draws, in pixels: the renderer's target, the UI's reference
    /// resolution, what touch positions map onto. Both sides even (the glow works at half size).
    PictureSize picture;

    /// A real window (or, when false, software drawing into memory with no display).
    bool window = false;
    /// The window's first size, in whole multiples of the picture.
    int windowScale = 3;
    /// Sound through the audio device (or, when false, the null back end that records plays).
    bool sound = false;
    /// The UI system draws into every picture. Worlds that never look at the UI's pixels (the
    /// scenario tests, the stress benchmark) leave it out.
    bool uiInPicture = true;
};

/// The engine's defaults: headless, silent, a neutral name, the default picture.
EngineDef DefaultEngineDef();

class Engine {
public:
    /// Brings the systems up and adds them to a new world; null (with `error`) when the
    /// definition cannot be used or the renderer cannot start.
    static std::unique_ptr<Engine> Create(const EngineDef& def, std::string& error);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& world() { return *m_world; }
    const EngineDef& Def() const { return m_def; }

    PhysicsSystem physics;
    InputSystem input;
    AudioSystem audio;
    Renderer renderer;
    UISystem ui;

private:
    explicit Engine(const EngineDef& def);
    bool Start(std::string& error);

    EngineDef m_def;
    InputUiSource m_uiInput{input};
    std::unique_ptr<UiRenderBridge> m_uiPicture;
    std::unique_ptr<World> m_world;
};

}  // namespace eng
