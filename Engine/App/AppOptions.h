#pragma once
// The command line. The engine knows the options every run needs; the game adds its own
// (`--autoplay`, `--game NAME`, ...) through AddOption before parsing.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct AppOptions {
    bool headless = false;
    /// Frames to run before quitting: 60 x --seconds. Empty: run until the player quits.
    std::optional<uint64_t> frameLimit;
    std::optional<uint64_t> seed;
    std::string prefsFolder;       // --prefs DIR
    std::string screenshotAtExit;  // --screenshot FILE
    std::string screenshotFolder;  // --screenshots DIR
    uint64_t screenshotEvery = 0;  // --every N (frames)
    std::string luminanceFile;     // --luminance FILE
    std::string recordFile;        // --record FILE
    std::string replayFile;        // --replay FILE
    bool showHelp = false;
    bool showVersion = false;
};

/// Longest run --seconds asks for: a day.
constexpr double kMaxRunSeconds = 24 * 60 * 60;
/// Largest file --replay accepts; the replay reader reads no more than this either.
constexpr uint64_t kMaxReplayFileBytes = 64ull * 1024 * 1024;

/// The checks of the paths given, made before anything starts: every output (--screenshot,
/// --screenshots, --record, --prefs) has a writable place to go, and --replay names a regular
/// file of at most kMaxReplayFileBytes. False with a one-line `error` naming the option.
/// Nothing is checked when only --help or --version is asked for.
bool ValidateOptions(const AppOptions& options, std::string& error);

class OptionParser {
public:
    /// `handler` receives the value (empty for a flag) and returns an error text, or "" when fine.
    using Handler = std::function<std::string(const std::string& value)>;

    OptionParser();
    /// `valueName` empty: a flag. Otherwise the option takes one value, shown as this in --help.
    void AddOption(std::string name, std::string valueName, std::string help, Handler handler);

    /// False with a one-line `error` naming the option on unknown options, missing or bad values.
    bool Parse(int argc, const char* const* argv, AppOptions& out, std::string& error);
    std::string HelpText(const std::string& program) const;

private:
    struct Option {
        std::string name, valueName, help;
        Handler handler;
    };
    const Option* FindOption(const std::string& name) const;

    std::vector<Option> m_options;
    AppOptions* m_target = nullptr;
};

}  // namespace eng
