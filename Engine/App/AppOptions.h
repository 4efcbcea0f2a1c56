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
    std::string prefsFolder;        // --prefs DIR
    std::string screenshotAtExit;   // --screenshot FILE
    std::string screenshotFolder;   // --screenshots DIR
    uint64_t screenshotEvery = 0;   // --every N (frames)
    std::string recordFile;         // --record FILE
    std::string replayFile;         // --replay FILE
    bool showHelp = false;
    bool showVersion = false;
};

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
