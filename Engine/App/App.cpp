#include "Engine/App/App.h"

#include <SDL.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Engine/App/FramePacer.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/AssetPaths.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Data/SceneLoader.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Prefs/PrefsStore.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/InputUiSource.h"
#include "Engine/UI/RendererUiPainter.h"
#include "Engine/UI/UISystem.h"

namespace eng {
namespace {
App* g_app = nullptr;
}

struct App::Systems {
    PhysicsSystem physics;
    InputSystem input;
    AudioSystem audio;
    Renderer renderer;
    UISystem ui;
    InputUiSource uiInput{input};
    std::unique_ptr<UiRenderBridge> uiPicture;
};

App::App(AppConfig config) : m_config(std::move(config)) { g_app = this; }

App::~App() {
    ShutDown();
    if (g_app == this) g_app = nullptr;
}

App* App::Current() { return g_app; }

std::string App::ScreenshotName(const std::string& folder, uint64_t frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%07llu.png", static_cast<unsigned long long>(frame));
    return (std::filesystem::path(folder) / name).string();
}

int App::Run(int argc, const char* const* argv) {
    OptionParser parser;
    if (m_config.addOptions) m_config.addOptions(parser);
    std::string error;
    if (!parser.Parse(argc, argv, m_options, error) || !ValidateOptions(m_options, error)) {
        std::fprintf(stderr, "%s: %s\n", m_config.title.c_str(), error.c_str());
        return 64;
    }
    if (m_options.showHelp) {
        std::fputs(parser.HelpText(argc > 0 ? argv[0] : "game").c_str(), stdout);
        return 0;
    }
    if (m_options.showVersion) {
        std::printf("%s %s\n", m_config.title.c_str(), m_config.version.c_str());
        return 0;
    }

    if (!StartUp(error)) {
        std::fprintf(stderr, "%s: %s\n", m_config.title.c_str(), error.c_str());
        ShutDown();
        return 2;
    }
    if (m_config.boot && !m_config.boot(*m_world, m_options, error)) {
        std::fprintf(stderr, "%s: %s\n", m_config.title.c_str(), error.c_str());
        ShutDown();
        return 2;
    }

    if (!StartReplayAndRecording(error)) {
        std::fprintf(stderr, "%s: %s\n", m_config.title.c_str(), error.c_str());
        ShutDown();
        return 2;
    }

    FramePacer pacer(m_options.headless);
    const bool periodicShots = !m_options.screenshotFolder.empty();
    if (periodicShots) std::filesystem::create_directories(m_options.screenshotFolder);
    while (!m_world->QuitRequested()) {
        if (m_options.frameLimit && m_world->FrameCount() >= *m_options.frameLimit) break;
        PumpEvents();
        ApplyFrameRequests();
        pacer.SetTargetFrameRate(m_world->time().targetFrameRate);
        const uint64_t frame = m_world->FrameCount() + 1;
        const bool shotDue = periodicShots && frame % m_options.screenshotEvery == 0;
        const bool lastFrame = m_options.frameLimit && frame >= *m_options.frameLimit;
        if (shotDue || (lastFrame && !m_options.screenshotAtExit.empty())) m_systems->renderer.RequestPicture();
        m_world->RunFrame(static_cast<float>(pacer.BeginFrame()), m_systems->renderer.PictureWanted());
        if (shotDue) Screenshot(ScreenshotName(m_options.screenshotFolder, frame));
        pacer.EndFrame();
    }
    if (!m_options.screenshotAtExit.empty()) Screenshot(m_options.screenshotAtExit);
    if (!m_options.recordFile.empty()) WriteRecording();

    int code = m_world->ExitCode();
    if (!m_world->FatalReason().empty())
        std::fprintf(stderr, "%s: %s\n", m_config.title.c_str(), m_world->FatalReason().c_str());
    PrefsStore::Global().Save();
    ShutDown();
    return code;
}

bool App::StartUp(std::string& error) {
    if (m_options.headless) {
        // No display and no sound device: software drawing into memory, silent audio.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_DEFAULT);
        if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    Uint32 flags = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
    if (!m_options.headless) flags |= SDL_INIT_GAMECONTROLLER;  // audio opens its own device, or runs silent
    if (SDL_Init(flags) != 0) {
        if (m_options.headless || SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot start SDL: ") + SDL_GetError();
            return false;
        }
        Log::Warning(std::string("SDL could not start every device; carrying on without them: ") + SDL_GetError());
    }
    m_sdlStarted = true;

    std::string executable = "";
    if (char* base = SDL_GetBasePath()) {
        executable = std::string(base) + "quellan";
        SDL_free(base);
    }
    AssetPaths::SetRoot(AssetPaths::Discover(executable));
    if (!std::filesystem::is_directory(AssetPaths::Resolve("Scenes"))) {
        error = "cannot find the game's Assets folder (looked for " + AssetPaths::Resolve("Scenes") +
                "); set QUELLAN_ASSETS to the built Assets folder";
        return false;
    }

    Random::Global().SetSeed(m_options.seed ? *m_options.seed : static_cast<uint64_t>(std::time(nullptr)));

    if (!m_options.prefsFolder.empty()) {
        if (!PrefsStore::Global().Open(m_options.prefsFolder))
            Log::Warning("cannot use the preferences folder " + m_options.prefsFolder + "; settings will not be kept");
    } else if (!PrefsStore::Global().OpenDefault()) {
        Log::Warning("cannot open the preferences folder; settings will not be kept");
    }

    m_world = std::make_unique<World>();
    SceneLoader::Install(*m_world);
    m_systems = std::make_unique<Systems>();
    std::string renderError;
    if (!m_systems->renderer.Init(!m_options.headless, m_config.title, 3, &renderError)) {
        error = "cannot open the display: " + renderError;
        return false;
    }
    m_systems->audio.Init(m_options.headless);
    m_systems->ui.SetInputSource(&m_systems->uiInput);
    m_systems->uiPicture = std::make_unique<UiRenderBridge>(m_systems->ui, m_systems->renderer);
    m_systems->input.SetWindowToReference([this](float x, float y) {
        return m_systems->renderer.WindowToReference(x, y);
    });
    m_world->AddSystem(&m_systems->input);
    m_world->AddSystem(&m_systems->physics);
    m_world->AddSystem(&m_systems->audio);
    m_world->AddSystem(&m_systems->ui);
    m_world->AddSystem(&m_systems->renderer);
    return true;
}

bool App::StartReplayAndRecording(std::string& error) {
    if (!m_options.replayFile.empty()) {
        std::ifstream in(m_options.replayFile);
        if (!in) {
            error = "cannot read the replay file " + m_options.replayFile;
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        InputScript script;
        std::string problem;
        if (!InputScript::Parse(text.str(), script, problem)) {
            error = m_options.replayFile + ": " + problem;
            return false;
        }
        m_systems->input.PlayScript(script);
        Log::Info("Replaying " + m_options.replayFile);
    }
    if (!m_options.recordFile.empty()) m_systems->input.StartRecording();
    return true;
}

void App::WriteRecording() {
    // Temporary file then rename, so a run killed while writing keeps the previous recording.
    const std::string temp = m_options.recordFile + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << m_systems->input.Recording().Format();
        if (!out.flush()) {
            Log::Warning("cannot write the recording " + m_options.recordFile);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, m_options.recordFile, ec);
    if (ec) Log::Warning("cannot write the recording " + m_options.recordFile + ": " + ec.message());
    else Log::Info("Input recorded to " + m_options.recordFile);
}

void App::ShutDown() {
    m_world.reset();  // components go first, while every system still exists
    m_systems.reset();
    if (m_sdlStarted) SDL_Quit();
    m_sdlStarted = false;
}

void App::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                m_world->RequestQuit(0);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) NotifyPause(PauseReason::FocusLost);
                break;
            case SDL_KEYDOWN: {
                const bool altEnter = e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT);
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 || altEnter)) {
                    m_systems->renderer.ToggleFullscreen();
                    continue;  // the Return of Alt+Return is not a menu confirm
                }
                break;
            }
            default:
                break;
        }
        m_systems->input.HandleEvent(e);
    }
    if (m_systems->input.TakeControllerRemoved()) NotifyPause(PauseReason::ControllerRemoved);
}

void App::ApplyFrameRequests() {
    const Time& t = m_world->time();
    if (t.vSyncCount != m_appliedVSync) {
        m_appliedVSync = t.vSyncCount;
        m_systems->renderer.SetVSync(t.vSyncCount > 0);
    }
}

void App::NotifyPause(PauseReason reason) {
    Log::Info(reason == PauseReason::FocusLost ? "Window lost focus" : "Controller removed");
    for (auto& listener : m_pauseListeners) listener(reason);
}

bool App::Screenshot(const std::string& path) {
    if (!m_systems) return false;
    std::string error;
    if (m_systems->renderer.Screenshot(path, 1, &error)) return true;
    Log::Warning("screenshot not written: " + error);
    return false;
}

}  // namespace eng
