#pragma once
// Reads the game's stored values with their limits, so a hand-edited or damaged preferences
// file never reaches the game as an impossible setting. A value of the wrong type, out of range
// or malformed is replaced by the nearest valid value (or the default when there is none),
// written back to the store in memory, and remembered; Finish() then logs one warning naming
// every key it repaired and saves the store once. An absent key is not a repair (it reads as
// its default, as a first run expects) unless RestoreIfAbsent says so. Good keys are never
// touched.
//
//     PrefsRepair prefs(store);
//     float fOpacity = prefs.ReadFloat("OPACITY_CHANGED", 0.0f, 1.0f, 1.0f);
//     prefs.Finish("settings");
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Prefs/PrefsStore.h"

class PrefsRepair {
public:
    explicit PrefsRepair(eng::PrefsStore& store) : m_Store(store) {}

    bool HasKey(std::string_view key) const { return m_Store.HasKey(key); }

    /// A whole number in [min, max]. A float is truncated toward zero, then clamped; a text
    /// reads as the default.
    int64_t ReadInt(std::string_view key, int64_t min, int64_t max, int64_t defaultValue);
    /// A number in [min, max] (an integer key converts). A text reads as the default.
    float ReadFloat(std::string_view key, float min, float max, float defaultValue);
    /// Stored as an integer, non-zero = on. A float counts as on when non-zero; a text reads as
    /// the default.
    bool ReadBool(std::string_view key, bool defaultValue);
    /// For a key of a group that is always stored together (a table entry, the three volume
    /// attenuations): when the group was stored but this key is missing (its line was lost),
    /// `defaultValue` is written back and the warning names the key.
    void RestoreIfAbsent(std::string_view key, const eng::PrefsValue& defaultValue);
    /// Three initials from `alphabet`. Lower-case letters are raised; a longer text keeps its
    /// first three characters when those are valid; anything else (absent, empty, too short,
    /// other characters, a number) gives `defaultInitials`.
    std::string ReadInitials(std::string_view key, std::string_view alphabet, std::string_view defaultInitials);

    /// The keys repaired so far, each with what it held and what it holds now.
    const std::vector<std::string>& Repairs() const { return m_aRepairs; }

    /// Logs "Preferences: repaired <n> <what> key(s): ..." when anything was repaired, and
    /// saves the store so the file is clean from now on. Returns the number of repairs.
    int Finish(std::string_view what);

    /// Initials made valid, or "" when `text` cannot be made into three valid characters.
    static std::string NormaliseInitials(std::string_view text, std::string_view alphabet);

private:
    void Note(std::string_view key, const std::string& was, const std::string& now);

    eng::PrefsStore& m_Store;
    std::vector<std::string> m_aRepairs;
};
