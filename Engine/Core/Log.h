#pragma once
// The platform log: info, warning and error lines to standard error. Tests may install a
// capture sink to assert what was logged.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);
    /// Extra receiver of every line (tests). Pass nullptr to remove. Lines still go to stderr
    /// unless SetQuiet(true).
    static void SetSink(Sink sink);
    static void SetQuiet(bool quiet);
    /// Lowest level written to stderr (default Info).
    static void SetMinimumLevel(LogLevel level);
};

/// Captures log lines for the lifetime of the object (tests).
class LogCapture {
public:
    LogCapture(bool quiet = true);
    ~LogCapture();
    const std::vector<std::pair<LogLevel, std::string>>& Lines() const { return m_lines; }
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<std::pair<LogLevel, std::string>> m_lines;
};

}  // namespace eng
