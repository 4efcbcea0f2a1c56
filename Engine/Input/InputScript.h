#pragma once
// Scripted input: a list of (frame, action name, value) events. From its frame on, an event
// holds the named action (in every set) at its value until the next event for that name, in
// place of the devices. Used by tests, replays and the headless autoplay.
//
// Text form, one event a line, '#' starts a comment:
//   120 Confirm = 1
//   150 Confirm = 0
//   300 Move = 0.5 -1        (two-axis actions take x and y)
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Math.h"

namespace eng {

struct InputScriptEvent {
    uint64_t frame = 0;
    std::string action;
    Vec2 value{};
    bool operator==(const InputScriptEvent&) const = default;
};

class InputScript {
public:
    void Add(uint64_t frame, std::string action, float value) { Add(frame, std::move(action), Vec2{value, 0}); }
    void Add(uint64_t frame, std::string action, Vec2 value);
    const std::vector<InputScriptEvent>& Events() const { return m_events; }
    bool Empty() const { return m_events.empty(); }
    void Clear() { m_events.clear(); }
    void Reserve(size_t n) { m_events.reserve(n); }

    std::string Format() const;
    /// False with a message naming the line when the text does not read; `out` is then empty.
    static bool Parse(std::string_view text, InputScript& out, std::string& error);

    /// One event line (comment and spaces already trimmed); false with why it does not read.
    static bool ParseEvent(std::string_view line, InputScriptEvent& out, std::string& why);
    /// Appends the event's line, with its newline.
    static void FormatEvent(const InputScriptEvent& e, std::string& out);
    /// The line without its comment and surrounding spaces.
    static std::string_view TrimLine(std::string_view line);

private:
    std::vector<InputScriptEvent> m_events;
};

}  // namespace eng
