#include "Engine/App/Replay.h"

#include "Engine/App/AppOptions.h"
#include "Engine/Core/FileChecks.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>

namespace eng {
namespace {

std::string_view NextWord(std::string_view& s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    const size_t end = std::min(s.find_first_of(" \t"), s.size());
    std::string_view word = s.substr(0, end);
    s.remove_prefix(end);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return word;
}

bool ReadU64(std::string_view word, uint64_t& out) {
    if (word.empty()) return false;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

/// The value of `key` among space-separated key=value words.
std::string_view ValueOf(std::string_view words, std::string_view key) {
    while (!words.empty()) {
        std::string_view word = NextWord(words);
        const size_t eq = word.find('=');
        if (eq != std::string_view::npos && word.substr(0, eq) == key) return word.substr(eq + 1);
    }
    return {};
}

}  // namespace

std::string_view Replay::Run(std::string_view key) const {
    for (const auto& [k, v] : run)
        if (k == key) return v;
    return {};
}

void Replay::SetPrefsText(std::string_view text) {
    prefs.clear();
    for (size_t at = 0; at < text.size();) {
        const size_t nl = std::min(text.find('\n', at), text.size());
        prefs.emplace_back(text.substr(at, nl - at));
        at = nl + 1;
    }
}

std::string Replay::Format() const {
    std::string out;
    out.reserve(64 * (input.Events().size() + checks.size()) + 1024);
    out += "# a recorded run: replay it with --replay FILE\n";
    out += "replay " + std::to_string(kFormatVersion) + "\n";
    out += "version " + version + "\n";
    out += "seed " + std::to_string(seed) + "\n";
    for (const auto& [k, v] : run) out += "run " + k + " " + v + "\n";
    for (const std::string& line : prefs) out += "pref " + line + "\n";
    out += "steps " + std::to_string(steps) + "\n";

    // Events, pauses and checks in step order, so the file reads as the run went.
    const auto& events = input.Events();
    size_t e = 0, p = 0, c = 0;
    while (e < events.size() || p < pauses.size() || c < checks.size()) {
        const uint64_t te = e < events.size() ? events[e].frame : UINT64_MAX;
        const uint64_t tp = p < pauses.size() ? pauses[p].step : UINT64_MAX;
        const uint64_t tc = c < checks.size() ? checks[c].step : UINT64_MAX;
        if (te <= tp && te <= tc) {
            InputScript::FormatEvent(events[e++], out);
        } else if (tp <= tc) {
            out += "pause " + std::to_string(tp) + " " + pauses[p++].reason + "\n";
        } else {
            out += "check " + std::to_string(tc) + " " + checks[c++].state + "\n";
        }
    }
    return out;
}

bool Replay::Parse(std::string_view text, Replay& out, std::string& error) {
    out = Replay{};
    int lineNumber = 0;
    bool sawFormat = false, sawSeed = false, sawSteps = false;
    InputScriptEvent event;
    std::string why;
    // Input may come before the 'steps' line; the latest of it is checked against the steps at the end.
    uint64_t lastInputStep = 0;
    int lastInputLine = 0;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(lineNumber) + ": " + what;
        out = Replay{};
        return false;
    };
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        std::string_view raw = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        ++lineNumber;
        // Preference lines carry JSON text, which may hold '#': only they skip the comment cut.
        if (raw.substr(0, 5) == "pref ") {
            std::string_view line = raw.substr(5);
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
            out.prefs.emplace_back(line);
            continue;
        }
        std::string_view line = InputScript::TrimLine(raw);
        if (line.empty()) continue;
        if (!sawFormat) {
            std::string_view rest = line;
            uint64_t format = 0;
            if (NextWord(rest) != "replay" || !ReadU64(NextWord(rest), format) || !rest.empty())
                return fail("not a replay (expected 'replay " + std::to_string(kFormatVersion) + "' first)");
            if (format != kFormatVersion)
                return fail("replay format " + std::to_string(format) + " is not the format this game reads (" +
                            std::to_string(kFormatVersion) + ")");
            sawFormat = true;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(line.front()))) {
            if (!InputScript::ParseEvent(line, event, why)) return fail(why);
            if (sawSteps && event.frame > out.steps) return fail("input after the last step");
            if (event.frame >= lastInputStep) {
                lastInputStep = event.frame;
                lastInputLine = lineNumber;
            }
            out.input.Add(event.frame, std::move(event.action), event.value);
            continue;
        }
        std::string_view rest = line;
        const std::string_view word = NextWord(rest);
        if (word == "version") {
            out.version = std::string(rest);
        } else if (word == "seed") {
            if (!ReadU64(NextWord(rest), out.seed) || !rest.empty()) return fail("expected 'seed <whole number>'");
            sawSeed = true;
        } else if (word == "run") {
            const std::string_view key = NextWord(rest);
            if (key.empty()) return fail("expected 'run <key> <value>'");
            out.run.emplace_back(std::string(key), std::string(rest));
        } else if (word == "steps") {
            if (sawSteps) return fail("a second 'steps' line");
            if (!ReadU64(NextWord(rest), out.steps) || !rest.empty() || out.steps == 0)
                return fail("expected 'steps <number of steps>'");
            sawSteps = true;
        } else if (word == "pause" || word == "check") {
            uint64_t step = 0;
            if (!ReadU64(NextWord(rest), step) || step == 0)
                return fail("expected '" + std::string(word) + " <step> ...'");
            if (!sawSteps || step > out.steps) return fail(std::string(word) + " after the last step");
            if (word == "pause") {
                if (rest != "focus" && rest != "controller") return fail("a pause is 'focus' or 'controller'");
                out.pauses.push_back({step, std::string(rest)});
            } else {
                if (!out.checks.empty() && step <= out.checks.back().step) return fail("checks out of step order");
                out.checks.push_back({step, std::string(rest)});
            }
        } else {
            return fail("unknown entry '" + std::string(word) + "'");
        }
    }
    if (!sawFormat) return fail("empty file: not a replay");
    if (!sawSeed) return fail("no seed");
    if (!sawSteps) return fail("no 'steps' line: the recording was cut short");
    if (lastInputStep > out.steps) {
        lineNumber = lastInputLine;
        return fail("input after the last step");
    }
    return true;
}

Replay::LoadResult Replay::Load(const std::filesystem::path& path, Replay& out, std::string& error) {
    std::string text, problem;
    switch (ReadRegularFile(path, kMaxReplayFileBytes, text, problem)) {
        case ReadOutcome::Missing: error = path.string() + ": no such replay file"; return LoadResult::NoFile;
        case ReadOutcome::Refused: error = problem; return LoadResult::NoFile;
        case ReadOutcome::Read: break;
    }
    if (!Parse(text, out, problem)) {
        error = path.string() + ": " + problem;
        return LoadResult::Broken;
    }
    return LoadResult::Loaded;
}

std::string Replay::Difference(std::string_view expected, std::string_view actual) {
    std::string_view words = expected;
    while (!words.empty()) {
        const std::string_view word = NextWord(words);
        const size_t eq = word.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = word.substr(0, eq), want = word.substr(eq + 1);
        const std::string_view got = ValueOf(actual, key);
        if (got != want)
            return std::string(key) + " is " + (got.empty() ? "missing" : std::string(got)) + ", recorded " +
                   std::string(want);
    }
    if (expected != actual)
        return "the state reads \"" + std::string(actual) + "\", recorded \"" + std::string(expected) + "\"";
    return {};
}

}  // namespace eng
