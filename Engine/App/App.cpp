#include "Engine/App/App.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <variant>

#include "Engine/App/FramePacer.h"
#include "Engine/Core/AssetPaths.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Prefs/PrefsFile.h"
#include "Engine/Prefs/PrefsStore.h"
#include "Engine/Render/FlashLimiter.h"
#include "Engine/Render/Renderer.h"

namespace eng {
namespace {
App* g_app = nullptr;
}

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
        std::fprintf(stderr, "%s: %s\n", m_config.engine.title.c_str(), error.c_str());
        return 64;
    }
    if (m_options.showHelp) {
        std::fputs(parser.HelpText(argc > 0 ? argv[0] : "game").c_str(), stdout);
        return 0;
    }
    if (m_options.showVersion) {
        std::printf("%s %s\n", m_config.engine.title.c_str(), m_config.version.c_str());
        return 0;
    }
    if (const int code = LoadReplay()) return code;

    auto stop = [this](const std::string& why) {
        std::fprintf(stderr, "%s: %s\n", m_config.engine.title.c_str(), why.c_str());
        ShutDown();
        return 2;
    };
    if (!StartUp(error)) return stop(error);
    if (m_replaying && m_config.applyRun && !m_config.applyRun(m_replay, error)) {
        std::fprintf(stderr, "%s: %s\n", m_config.engine.title.c_str(), error.c_str());
        ShutDown();
        return 64;
    }
    if (m_config.boot && !m_config.boot(*m_world, m_options, error)) return stop(error);
    StartReplayAndRecording();

    // Every world frame is one logic step of exactly 1/60 s: headless one per loop, in a window
    // as many as real time owes, drawn once. So a run plays the same at any frame rate.
    FramePacer pacer(m_options.headless);
    const bool periodicShots = !m_options.screenshotFolder.empty();
    if (periodicShots) std::filesystem::create_directories(m_options.screenshotFolder);
    // The brightness of every picture, for checking the flash limit on real play.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> luminance(nullptr, std::fclose);
    if (!m_options.luminanceFile.empty()) {
        luminance.reset(std::fopen(m_options.luminanceFile.c_str(), "w"));
        if (!luminance) return stop("cannot write " + m_options.luminanceFile);
    }
    std::vector<Rgba8> pixels;
    auto limitReached = [this] { return m_options.frameLimit && m_world->FrameCount() >= *m_options.frameLimit; };
    bool replayFailed = false;
    while (!m_world->QuitRequested() && !limitReached() && !replayFailed) {
        PumpEvents();
        ApplyFrameRequests();
        pacer.SetTargetFrameRate(m_world->time().targetFrameRate);
        const int steps = pacer.StepsOwed(pacer.BeginFrame());
        for (int i = 0; i < steps && !m_world->QuitRequested() && !limitReached(); ++i) {
            const uint64_t step = m_world->FrameCount() + 1;
            if (m_config.beforeStep) m_config.beforeStep();
            while (m_replaying && m_nextPause < m_replay.pauses.size() && m_replay.pauses[m_nextPause].step <= step)
                NotifyPause(m_replay.pauses[m_nextPause++].reason == "focus" ? PauseReason::FocusLost
                                                                             : PauseReason::ControllerRemoved);
            const bool shotDue = periodicShots && step % m_options.screenshotEvery == 0;
            const bool lastStep = m_options.frameLimit && step >= *m_options.frameLimit;
            const bool lastOfFrame = i == steps - 1 || lastStep;
            if (shotDue || luminance || (lastStep && !m_options.screenshotAtExit.empty()))
                m_engine->renderer.RequestPicture();
            const bool picture = m_engine->renderer.PictureWanted() && (m_options.headless || lastOfFrame || shotDue);
            m_world->RunFrame(static_cast<float>(FramePacer::kStepSeconds), picture);
            if (shotDue) Screenshot(ScreenshotName(m_options.screenshotFolder, step));
            if (luminance && picture && m_engine->renderer.ReadPixels(pixels))
                std::fprintf(luminance.get(), "%.5f\n", MeanLuminance(pixels));
            if (!CheckStep(step)) {
                replayFailed = true;
                break;
            }
        }
        pacer.EndFrame();
    }
    if (!m_options.screenshotAtExit.empty()) Screenshot(m_options.screenshotAtExit);
    if (m_recordingRun) WriteRecording();
    if (const Renderer& r = m_engine->renderer; r.IsWindowed())
        Log::Info("Window: " + std::to_string(m_world->FrameCount()) + " steps, " + std::to_string(r.PicturesDrawn()) +
                  " pictures drawn, " + std::to_string(r.PicturesRendered()) + " rendered, " +
                  std::to_string(r.PicturesShown()) + " shown");

    int code = m_world->ExitCode();
    if (!m_world->FatalReason().empty())
        std::fprintf(stderr, "%s: %s\n", m_config.engine.title.c_str(), m_world->FatalReason().c_str());
    if (replayFailed) {
        code = 3;
    } else if (m_replaying && code == 0) {
        Log::Info("Replay matched its recording: " + std::to_string(m_world->FrameCount()) + " steps, " +
                  std::to_string(m_nextCheck) + " checks");
    }
    // A replay plays with the preferences it recorded, in memory: it never writes the player's.
    if (!m_replaying) PrefsStore::Global().Save();
    ShutDown();
    return code;
}

int App::LoadReplay() {
    auto refuse = [this](int code, const std::string& why) {
        std::fprintf(stderr, "%s: %s\n", m_config.engine.title.c_str(), why.c_str());
        return code;
    };
    if (m_options.replayFile.empty()) return 0;
    if (!m_options.recordFile.empty()) return refuse(64, "--record and --replay cannot be used together");
    std::string error;
    const Replay::LoadResult result = Replay::Load(m_options.replayFile, m_replay, error);
    if (result == Replay::LoadResult::NoFile) return refuse(64, error);
    if (result == Replay::LoadResult::Broken) return refuse(2, error);
    const std::string expected = m_config.engine.title + " " + m_config.version;
    if (m_replay.version != expected)
        Log::Warning("the replay " + m_options.replayFile + " was recorded by " + m_replay.version + ", this is " +
                     expected + "; its checks will tell whether it still plays the same");
    if (m_options.seed && *m_options.seed != m_replay.seed)
        return refuse(64, "--seed " + std::to_string(*m_options.seed) + " differs from the replay's seed " +
                              std::to_string(m_replay.seed) + "; leave --seed out to replay");
    m_options.seed = m_replay.seed;
    // The replay ends at its recording's last step; --seconds may end it sooner.
    if (!m_options.frameLimit || *m_options.frameLimit > m_replay.steps) m_options.frameLimit = m_replay.steps;
    m_replaying = true;
    return 0;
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

    const EngineDef& def = m_config.engine;
    std::string executableFolder = "";
    if (char* base = SDL_GetBasePath()) {
        executableFolder = base;
        SDL_free(base);
    }
    AssetPaths::SetRoot(AssetPaths::Discover(executableFolder, def.assets));
    if (!std::filesystem::is_directory(AssetPaths::Resolve("Scenes"))) {
        error = "cannot find the game's Assets folder (looked for " + AssetPaths::Resolve("Scenes") + ")";
        if (!def.assets.variable.empty()) error += "; set " + def.assets.variable + " to the built Assets folder";
        return false;
    }

    m_seed = m_options.seed ? *m_options.seed : static_cast<uint64_t>(std::time(nullptr));
    Random::Global().SetSeed(m_seed);

    if (m_replaying) {
        // The preferences the recorded run started with, in memory only.
        std::string text;
        for (const std::string& line : m_replay.prefs) text += line + "\n";
        PrefsStore& store = PrefsStore::Global();
        store.DeleteAll();
        for (const auto& [key, value] : PrefsFile::Parse(text).values) {
            if (const auto* i = std::get_if<int64_t>(&value)) store.SetInt(key, *i);
            else if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
            else store.SetString(key, std::get<std::string>(value));
        }
    } else if (!m_options.prefsFolder.empty()) {
        if (!PrefsStore::Global().Open(m_options.prefsFolder))
            Log::Warning("cannot use the preferences folder " + m_options.prefsFolder + "; settings will not be kept");
    } else if (!PrefsStore::Global().OpenDefault(def.organisation, def.application)) {
        Log::Warning("cannot open the preferences folder; settings will not be kept");
    }

    EngineDef running = def;
    running.window = !m_options.headless;
    running.sound = !m_options.headless;
    m_engine = Engine::Create(running, error);
    if (!m_engine) return false;
    m_world = &m_engine->world();
    return true;
}

void App::StartReplayAndRecording() {
    if (m_replaying) {
        m_engine->input.PlayScript(m_replay.input);
        Log::Info("Replaying " + m_options.replayFile + " (" + std::to_string(m_replay.steps) + " steps, seed " +
                  std::to_string(m_replay.seed) + ")");
    }
    if (m_options.recordFile.empty()) return;
    m_recordingRun = true;
    m_recording.version = m_config.engine.title + " " + m_config.version;
    m_recording.seed = m_seed;
    if (m_config.describeRun) m_config.describeRun(m_recording.run);
    m_recording.SetPrefsText(PrefsFile::Format(PrefsStore::Global().Values()));
    m_engine->input.StartRecording();
}

std::string App::StateCheck() const {
    char rng[32];
    std::snprintf(rng, sizeof rng, "rng=%016llx", static_cast<unsigned long long>(Random::Global().StateDigest()));
    std::string state = rng;
    if (m_config.describeState) m_config.describeState(state);
    return state;
}

bool App::CheckStep(uint64_t step) {
    const bool due = step % Replay::kCheckEvery == 0;
    if (m_recordingRun && due) m_recording.checks.push_back({step, StateCheck()});
    if (!m_replaying || m_nextCheck >= m_replay.checks.size() || m_replay.checks[m_nextCheck].step != step) return true;
    const std::string difference = Replay::Difference(m_replay.checks[m_nextCheck].state, StateCheck());
    ++m_nextCheck;
    if (difference.empty()) return true;
    char when[32];
    std::snprintf(when, sizeof when, "%llu:%05.2f", static_cast<unsigned long long>(step / 3600),
                  static_cast<double>(step % 3600) / 60.0);
    std::fprintf(stderr, "%s: replay %s differs from its recording at step %llu (%s into the run): %s\n",
                 m_config.engine.title.c_str(), m_options.replayFile.c_str(), static_cast<unsigned long long>(step),
                 when, difference.c_str());
    return false;
}

void App::WriteRecording() {
    m_recording.steps = m_world->FrameCount();
    if (m_recording.steps == 0) {
        Log::Warning("nothing to record: the run ended before its first step");
        return;
    }
    // The last step is checked too, so a replay proves where the run ended.
    if (m_recording.checks.empty() || m_recording.checks.back().step != m_recording.steps)
        m_recording.checks.push_back({m_recording.steps, StateCheck()});
    m_recording.input = m_engine->input.Recording();
    // Temporary file then rename, so a run killed while writing keeps the previous recording.
    const std::string temp = m_options.recordFile + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << m_recording.Format();
        if (!out.flush()) {
            Log::Warning("cannot write the recording " + m_options.recordFile);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, m_options.recordFile, ec);
    if (ec) Log::Warning("cannot write the recording " + m_options.recordFile + ": " + ec.message());
    else Log::Info("Run recorded to " + m_options.recordFile + " (" + std::to_string(m_recording.steps) + " steps)");
}

void App::ShutDown() {
    m_world = nullptr;
    m_engine.reset();  // the world first, then the systems
    if (m_sdlStarted) SDL_Quit();
    m_sdlStarted = false;
}

void App::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: m_world->RequestQuit(0); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) NotifyPauseFromDevices(PauseReason::FocusLost);
                // A still picture is shown once; these need it shown again.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    m_engine->renderer.InvalidateWindow();
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET: m_engine->renderer.InvalidateWindow(); break;
            case SDL_KEYDOWN: {
                const bool altEnter = e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT);
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 || altEnter)) {
                    m_engine->renderer.ToggleFullscreen();
                    continue;  // the Return of Alt+Return is not a menu confirm
                }
                break;
            }
            default: break;
        }
        m_engine->input.HandleEvent(e);
    }
    if (m_engine->input.TakeControllerRemoved()) NotifyPauseFromDevices(PauseReason::ControllerRemoved);
}

void App::ApplyFrameRequests() {
    const Time& t = m_world->time();
    if (t.vSyncCount != m_appliedVSync) {
        m_appliedVSync = t.vSyncCount;
        m_engine->renderer.SetVSync(t.vSyncCount > 0);
    }
}

void App::NotifyPauseFromDevices(PauseReason reason) {
    if (m_replaying) return;  // a replay pauses where its recording did, and nowhere else
    if (m_recordingRun)
        m_recording.pauses.push_back(
            {m_world->FrameCount() + 1, reason == PauseReason::FocusLost ? "focus" : "controller"});
    NotifyPause(reason);
}

void App::NotifyPause(PauseReason reason) {
    Log::Info(reason == PauseReason::FocusLost ? "Window lost focus" : "Controller removed");
    for (auto& listener : m_pauseListeners) listener(reason);
}

bool App::Screenshot(const std::string& path) {
    if (!m_engine) return false;
    std::string error;
    if (m_engine->renderer.Screenshot(path, 1, &error)) return true;
    Log::Warning("screenshot not written: " + error);
    return false;
}

}  // namespace eng
