#pragma once
// The application: command line, window or headless run, the engine's systems, and the frame
// loop. The game hands in a config (its engine definition, its extra options, how it boots) and
// calls Run.
//
// Each frame: OS events go to input and the window (F11 / Alt+Return toggle full screen), the
// world runs one frame of the paced duration, a picture is drawn when one is wanted (always in a
// window; headless only when a screenshot is due), and pacing waits out the frame (window only).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/App/AppOptions.h"
#include "Engine/App/Engine.h"
#include "Engine/App/Replay.h"
#include "Engine/Core/World.h"

namespace eng {

enum class PauseReason { FocusLost, ControllerRemoved };

struct AppConfig {
    /// The engine as the game wants it: its name, folders and window. The app decides the
    /// window and the sound from the command line (--headless).
    EngineDef engine = DefaultEngineDef();
    std::string version = "0";
    /// The game's own command-line options.
    std::function<void(OptionParser&)> addOptions;
    /// After the engine is up: load the root scene, start the game. False (with `error`) stops
    /// the run with a non-zero exit code.
    std::function<bool(World&, const AppOptions&, std::string& error)> boot;

    // ---- replays (all optional) ----
    /// The game's start entries for a recording's header: which game, development options.
    std::function<void(std::vector<std::pair<std::string, std::string>>& run)> describeRun;
    /// Before boot when replaying: the game takes the recording's start entries. False (with
    /// `error`) refuses the replay, e.g. when an option contradicts it.
    std::function<bool(const Replay& replay, std::string& error)> applyRun;
    /// The game's part of a state check: appends " key=value" words.
    std::function<void(std::string& state)> describeState;
    /// Called before every logic step, before the pauses a replay holds for that step.
    std::function<void()> beforeStep;
};

class App {
public:
    explicit App(AppConfig config);
    ~App();

    /// Runs until the game quits or --seconds runs out. Returns the process exit code.
    int Run(int argc, const char* const* argv);

    static App* Current();
    const AppOptions& Options() const { return m_options; }
    bool Headless() const { return m_options.headless; }

    /// The game hears about events worth pausing for (focus lost, controller pulled out).
    using PauseListener = std::function<void(PauseReason)>;
    void OnPauseWorthyEvent(PauseListener listener) { m_pauseListeners.push_back(std::move(listener)); }

    /// Writes the current picture to a PNG (drawn now if need be).
    bool Screenshot(const std::string& path);

    /// Name of the periodic screenshot of `frame` in `folder`.
    static std::string ScreenshotName(const std::string& folder, uint64_t frame);

private:
    bool StartUp(std::string& error);
    void ShutDown();
    /// Exit code 0 when the replay file and the options agree; otherwise prints why.
    int LoadReplay();
    void StartReplayAndRecording();
    /// The state check of the step that just ran: stored when recording, compared when
    /// replaying. False at a replay's first mismatch (already reported).
    bool CheckStep(uint64_t step);
    std::string StateCheck() const;
    void WriteRecording();
    void PumpEvents();
    void ApplyFrameRequests();
    /// A pause-worthy event from the window or devices: recorded, or ignored while replaying.
    void NotifyPauseFromDevices(PauseReason reason);
    void NotifyPause(PauseReason reason);

    AppConfig m_config;
    AppOptions m_options;
    std::unique_ptr<Engine> m_engine;
    World* m_world = nullptr;  // the engine's
    std::vector<PauseListener> m_pauseListeners;
    uint64_t m_seed = 0;
    bool m_replaying = false;
    Replay m_replay;  // the run being replayed
    size_t m_nextCheck = 0;
    size_t m_nextPause = 0;
    bool m_recordingRun = false;
    Replay m_recording;  // the run being recorded (its input stays in the input system until the end)
    bool m_sdlStarted = false;
    int m_appliedVSync = -1;
};

}  // namespace eng
