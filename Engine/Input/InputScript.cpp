#include "Engine/Input/InputScript.h"

#include <charconv>
#include <cmath>

namespace eng {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

template <class T>
bool ReadNumber(std::string_view& s, T& out) {
    s = Trim(s);
    size_t end = s.find_first_of(" \t");
    std::string_view word = s.substr(0, end);
    if (word.empty()) return false;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    if (ec != std::errc() || ptr != word.data() + word.size()) return false;
    s.remove_prefix(word.size());
    return true;
}

std::string FormatFloat(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, ec == std::errc() ? end : buf);
}

}  // namespace

void InputScript::Add(uint64_t frame, std::string action, Vec2 value) {
    m_events.push_back({frame, std::move(action), value});
}

void InputScript::FormatEvent(const InputScriptEvent& e, std::string& out) {
    out += std::to_string(e.frame);
    out += ' ';
    out += e.action;
    out += " = ";
    out += FormatFloat(e.value.x);
    if (e.value.y != 0) {
        out += ' ';
        out += FormatFloat(e.value.y);
    }
    out += '\n';
}

std::string InputScript::Format() const {
    std::string out;
    for (const InputScriptEvent& e : m_events) FormatEvent(e, out);
    return out;
}

bool InputScript::ParseEvent(std::string_view line, InputScriptEvent& out, std::string& why) {
    auto fail = [&](const char* text) {
        why = text;
        return false;
    };
    uint64_t frame = 0;
    if (!ReadNumber(line, frame)) return fail("expected a frame number first");
    size_t eq = line.rfind('=');
    if (eq == std::string_view::npos) return fail("expected '<frame> <action> = <value>'");
    std::string_view name = Trim(line.substr(0, eq));
    std::string_view values = line.substr(eq + 1);
    if (name.empty()) return fail("missing action name");
    Vec2 v{};
    if (!ReadNumber(values, v.x)) return fail("expected a number after '='");
    if (!Trim(values).empty() && !ReadNumber(values, v.y)) return fail("expected at most two numbers after '='");
    if (!Trim(values).empty()) return fail("expected at most two numbers after '='");
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return fail("values must be finite");
    out = {frame, std::string(name), v};
    return true;
}

std::string_view InputScript::TrimLine(std::string_view line) {
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    return Trim(line);
}

bool InputScript::Parse(std::string_view text, InputScript& out, std::string& error) {
    out.Clear();
    int lineNumber = 0;
    InputScriptEvent event;
    std::string why;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = TrimLine(text.substr(0, nl));
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        ++lineNumber;
        if (line.empty()) continue;
        if (!ParseEvent(line, event, why)) {
            error = "input script line " + std::to_string(lineNumber) + ": " + why;
            out.Clear();
            return false;
        }
        out.m_events.push_back(std::move(event));
    }
    return true;
}

}  // namespace eng
