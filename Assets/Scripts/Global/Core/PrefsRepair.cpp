#include "Global/Core/PrefsRepair.h"

#include <cmath>
#include <variant>

#include "Engine/Core/Log.h"

namespace {

const eng::PrefsValue* Find(const eng::PrefsStore& store, std::string_view key) {
    const auto& values = store.Values();
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

// The stored value as the warning shows it.
std::string Describe(const eng::PrefsValue& v) {
    if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) {
        std::string s = std::to_string(*f);
        while (s.size() > 1 && s.back() == '0') s.pop_back();  // "40.000000" -> "40."
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    const std::string& text = std::get<std::string>(v);
    return "\"" + (text.size() > 24 ? text.substr(0, 24) + "..." : text) + "\"";
}

std::string Describe(int64_t v) { return std::to_string(v); }
std::string Describe(float v) { return Describe(eng::PrefsValue(v)); }

}  // namespace

void PrefsRepair::Note(std::string_view key, const std::string& was, const std::string& now) {
    std::string line(key);
    line += " (" + was + " -> " + now + ")";
    m_aRepairs.push_back(std::move(line));
}

int64_t PrefsRepair::ReadInt(std::string_view key, int64_t min, int64_t max, int64_t defaultValue) {
    const eng::PrefsValue* stored = Find(m_Store, key);
    if (!stored) return defaultValue;
    int64_t value = defaultValue;
    if (auto* i = std::get_if<int64_t>(stored)) {
        value = *i < min ? min : (*i > max ? max : *i);
        if (value == *i) return value;
    } else if (auto* f = std::get_if<float>(stored)) {
        // Compared as doubles before converting: a float far outside int64 has no integer.
        const double d = std::trunc(static_cast<double>(*f));
        value = d < static_cast<double>(min) ? min : (d > static_cast<double>(max) ? max : static_cast<int64_t>(d));
    }
    Note(key, Describe(*stored), Describe(value));
    m_Store.SetInt(key, value);
    return value;
}

float PrefsRepair::ReadFloat(std::string_view key, float min, float max, float defaultValue) {
    const eng::PrefsValue* stored = Find(m_Store, key);
    if (!stored) return defaultValue;
    float value = defaultValue;
    if (auto* f = std::get_if<float>(stored)) {
        if (*f >= min && *f <= max) return *f;
        if (std::isfinite(*f)) value = *f < min ? min : max;
    } else if (auto* i = std::get_if<int64_t>(stored)) {
        // A whole number where a float is expected is fine ("1" for full opacity).
        const double d = static_cast<double>(*i);
        if (d >= min && d <= max) return static_cast<float>(d);
        value = d < min ? min : max;
    }
    Note(key, Describe(*stored), Describe(value));
    m_Store.SetFloat(key, value);
    return value;
}

bool PrefsRepair::ReadBool(std::string_view key, bool defaultValue) {
    const eng::PrefsValue* stored = Find(m_Store, key);
    if (!stored) return defaultValue;
    if (auto* i = std::get_if<int64_t>(stored)) return *i != 0;
    bool value = defaultValue;
    if (auto* f = std::get_if<float>(stored)) value = *f != 0.0f;
    Note(key, Describe(*stored), value ? "1" : "0");
    m_Store.SetInt(key, value ? 1 : 0);
    return value;
}

void PrefsRepair::RestoreIfAbsent(std::string_view key, const eng::PrefsValue& defaultValue) {
    if (m_Store.HasKey(key)) return;
    Note(key, "absent", Describe(defaultValue));
    if (auto* i = std::get_if<int64_t>(&defaultValue)) m_Store.SetInt(key, *i);
    else if (auto* f = std::get_if<float>(&defaultValue)) m_Store.SetFloat(key, *f);
    else m_Store.SetString(key, std::get<std::string>(defaultValue));
}

std::string PrefsRepair::NormaliseInitials(std::string_view text, std::string_view alphabet) {
    if (text.size() < 3) return {};
    std::string initials(text.substr(0, 3));
    for (char& c : initials) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (alphabet.find(c) == std::string_view::npos) return {};
    }
    return initials;
}

std::string PrefsRepair::ReadInitials(std::string_view key, std::string_view alphabet,
                                      std::string_view defaultInitials) {
    const eng::PrefsValue* stored = Find(m_Store, key);
    std::string value;
    if (stored) {
        if (auto* text = std::get_if<std::string>(stored)) {
            value = NormaliseInitials(*text, alphabet);
            if (!value.empty() && value == *text) return value;
        }
    }
    if (value.empty()) value = std::string(defaultInitials);
    Note(key, stored ? Describe(*stored) : "absent", "\"" + value + "\"");
    m_Store.SetString(key, value);
    return value;
}

int PrefsRepair::Finish(std::string_view what) {
    if (m_aRepairs.empty()) return 0;
    std::string line = "Preferences: repaired " + std::to_string(m_aRepairs.size()) + " ";
    line.append(what);
    line += m_aRepairs.size() == 1 ? " key: " : " keys: ";
    for (size_t i = 0; i < m_aRepairs.size(); ++i) {
        if (i) line += ", ";
        line += m_aRepairs[i];
    }
    eng::Log::Warning(line);
    if (m_Store.IsOpen()) m_Store.Save();
    const int count = static_cast<int>(m_aRepairs.size());
    m_aRepairs.clear();
    return count;
}
