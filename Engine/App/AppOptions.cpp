#include "Engine/App/AppOptions.h"

#include <charconv>
#include <cmath>

#include "Engine/Core/FileChecks.h"

namespace eng {
namespace {

bool ParseUnsigned(const std::string& text, uint64_t& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseSeconds(const std::string& text, double& out) {
    // from_chars takes no blanks, signs of '+', hexadecimal or locale: "2.5" and "1e3" only.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out >= 0 &&
           out <= kMaxRunSeconds;
}

std::string Check(const char* option, std::string problem) {
    return problem.empty() ? problem : std::string("option ") + option + ": " + problem;
}

}  // namespace

bool ValidateOptions(const AppOptions& o, std::string& error) {
    if (o.showHelp || o.showVersion) return true;
    const std::string problems[] = {
        o.prefsFolder.empty() ? "" : Check("--prefs", CheckOutputFolder(o.prefsFolder)),
        o.screenshotAtExit.empty() ? "" : Check("--screenshot", CheckOutputFile(o.screenshotAtExit)),
        o.screenshotFolder.empty() ? "" : Check("--screenshots", CheckOutputFolder(o.screenshotFolder)),
        o.luminanceFile.empty() ? "" : Check("--luminance", CheckOutputFile(o.luminanceFile)),
        o.recordFile.empty() ? "" : Check("--record", CheckOutputFile(o.recordFile)),
        o.replayFile.empty() ? "" : Check("--replay", CheckInputFile(o.replayFile, kMaxReplayFileBytes)),
    };
    for (const std::string& problem : problems) {
        if (!problem.empty()) {
            error = problem;
            return false;
        }
    }
    return true;
}

OptionParser::OptionParser() {
    auto flag = [this](bool AppOptions::*field) {
        return [this, field](const std::string&) {
            m_target->*field = true;
            return std::string();
        };
    };
    auto path = [this](std::string AppOptions::*field, const char* what) {
        return [this, field, what](const std::string& v) {
            if (v.empty()) return std::string("expects ") + what + ", got an empty value";
            m_target->*field = v;
            return std::string();
        };
    };
    AddOption("--headless", "", "run without a window or sound device, each frame exactly 1/60 s",
              flag(&AppOptions::headless));
    AddOption("--seconds", "S", "run 60 x S frames, then quit (S up to 86400, a day)", [this](const std::string& v) {
        double s = 0;
        if (!ParseSeconds(v, s)) return std::string("expects a number of seconds from 0 to 86400, got '" + v + "'");
        m_target->frameLimit = static_cast<uint64_t>(std::llround(s * 60.0));
        return std::string();
    });
    AddOption("--seed", "N", "seed of the random numbers (a whole number)", [this](const std::string& v) {
        uint64_t n = 0;
        if (!ParseUnsigned(v, n))
            return std::string("expects a whole number from 0 to 18446744073709551615, got '" + v + "'");
        m_target->seed = n;
        return std::string();
    });
    AddOption("--prefs", "DIR", "keep the preferences file in DIR instead of the user folder",
              path(&AppOptions::prefsFolder, "a folder"));
    AddOption("--screenshot", "FILE", "write a PNG of the last frame to FILE at exit",
              path(&AppOptions::screenshotAtExit, "a file name"));
    AddOption("--screenshots", "DIR", "write a PNG to DIR every N frames (see --every)",
              path(&AppOptions::screenshotFolder, "a folder"));
    AddOption("--every", "N", "frames between --screenshots pictures (default 600)", [this](const std::string& v) {
        uint64_t n = 0;
        if (!ParseUnsigned(v, n) || n == 0) return std::string("expects a whole number above 0, got '" + v + "'");
        m_target->screenshotEvery = n;
        return std::string();
    });
    AddOption("--luminance", "FILE",
              "draw every frame and write each picture's mean luminance (0..1) to FILE, one a line",
              path(&AppOptions::luminanceFile, "a file name"));
    AddOption("--record", "FILE", "write every input of this run to FILE (replay it with --replay)",
              path(&AppOptions::recordFile, "a file name"));
    AddOption("--replay", "FILE", "play the input recorded in FILE instead of the devices",
              path(&AppOptions::replayFile, "a file name"));
    AddOption("--help", "", "show this help and quit", flag(&AppOptions::showHelp));
    AddOption("--version", "", "show the version and quit", flag(&AppOptions::showVersion));
}

void OptionParser::AddOption(std::string name, std::string valueName, std::string help, Handler handler) {
    m_options.push_back({std::move(name), std::move(valueName), std::move(help), std::move(handler)});
}

const OptionParser::Option* OptionParser::FindOption(const std::string& name) const {
    for (const auto& o : m_options)
        if (o.name == name) return &o;
    return nullptr;
}

bool OptionParser::Parse(int argc, const char* const* argv, AppOptions& out, std::string& error) {
    m_target = &out;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool hasInlineValue = false;
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInlineValue = true;
        }
        const Option* option = FindOption(arg);
        if (!option) {
            error = "unknown option '" + arg + "' (try --help)";
            return false;
        }
        if (option->valueName.empty()) {
            if (hasInlineValue) {
                error = "option " + arg + " takes no value";
                return false;
            }
        } else if (!hasInlineValue) {
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value (" + option->valueName + ")";
                return false;
            }
            value = argv[++i];
        }
        if (std::string problem = option->handler(value); !problem.empty()) {
            error = "option " + arg + " " + problem;
            return false;
        }
    }
    if (!out.screenshotFolder.empty() && out.screenshotEvery == 0) out.screenshotEvery = 600;
    return true;
}

std::string OptionParser::HelpText(const std::string& program) const {
    std::string text = "usage: " + program + " [options]\n\noptions:\n";
    for (const auto& o : m_options) {
        std::string left = "  " + o.name + (o.valueName.empty() ? "" : " " + o.valueName);
        if (left.size() < 24) left.resize(24, ' ');
        else left += "  ";
        text += left + o.help + "\n";
    }
    return text;
}

}  // namespace eng
