#include "Engine/Core/Log.h"

#include <cstdio>

namespace eng {
namespace {
Log::Sink g_sink;
bool g_quiet = false;
LogLevel g_minimum = LogLevel::Info;
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    // Strip one trailing line break: several of the game's texts carry one of their own.
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (g_sink) g_sink(level, text);
    if (g_quiet || level < g_minimum) return;
    const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
}

void Log::SetSink(Sink sink) { g_sink = std::move(sink); }
void Log::SetQuiet(bool quiet) { g_quiet = quiet; }
void Log::SetMinimumLevel(LogLevel level) { g_minimum = level; }

LogCapture::LogCapture(bool quiet) {
    Log::SetSink([this](LogLevel l, std::string_view t) { m_lines.emplace_back(l, std::string(t)); });
    Log::SetQuiet(quiet);
}
LogCapture::~LogCapture() {
    Log::SetSink(nullptr);
    Log::SetQuiet(false);
}
bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }
int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (auto& [l, t] : m_lines)
        if (t.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace eng
