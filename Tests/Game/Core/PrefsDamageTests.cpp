// Damaged preferences files as the game meets them at start-up: each damage may cost the keys
// it touched, never another one. One full file of non-default values is written, damaged, and
// loaded the way the game starts; the test checks which values the game holds, what the
// warnings name, and that the next run is clean and still holds them.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Prefs/PrefsStore.h"
#include "GamePrefsFolder.h"
#include "Global/Core/GameGlobals.h"

namespace fs = std::filesystem;

namespace {

// ---- the file before the damage ----------------------------------------------------------------

// One stored value and where the game holds it once loaded.
struct Field {
    const char* key;
    double stored;
    bool integer;
    std::function<double()> held;
};

const std::vector<Field>& Fields() {
    using G = GameGlobals;
    static const std::vector<Field> fields = {
        {"Achievements", 8193, true, [] { return double(G::m_iAchievementStateFlags_01); }},
        {"BATTERY_SAVER_MODE_SETTING_CHANGED", 1, true, [] { return double(G::s_bBatterySaverModeSetting); }},
        {"BLOOM_SETTING_CHANGED", 0, true, [] { return double(G::s_bBloomSetting); }},
        {"JOYSTICK_STATIC_SETTING_CHANGED", 1, true, [] { return double(G::s_bJoystickStaticSetting); }},
        {"LEFT_HAND_MODE_SETTING_CHANGED", 1, true, [] { return double(G::s_bLeftHandModeSetting); }},
        {"MasterMus", -20.25, false, [] { return double(G::s_fVOL_Music); }},
        {"MasterMusSlider", 0.25, false, [] { return double(G::s_fUI_SliderMusic); }},
        {"MasterSfx", -30.75, false, [] { return double(G::s_fVOL_SFX); }},
        {"MasterSfxSlider", 0.75, false, [] { return double(G::s_fUI_SliderSFX); }},
        {"MasterVol", -10.5, false, [] { return double(G::s_fVOL_Master); }},
        {"MasterVolSlider", 0.5, false, [] { return double(G::s_fUI_SliderMaster); }},
        {"OPACITY_CHANGED", 0.25, false, [] { return double(G::s_fTouchControlOpacity); }},
    };
    return fields;
}

// Table entries unlike the defaults, so that an entry put back to its default shows.
SHighScore Entry(bool quellan, size_t k) {
    const char second = static_cast<char>('A' + k);
    return quellan ? SHighScore{11000 * (k + 1) + k, std::string{'Q', second, second}}
                   : SHighScore{23000 * (k + 1) + 7, std::string{'B', second, 'Z'}};
}

std::string Key(std::string_view prefix, size_t k) { return std::string(prefix) + std::to_string(k); }

// ---- damages, applied to the file's text ---------------------------------------------------------

using Damage = std::function<std::string(std::string)>;

size_t LineOf(const std::string& text, const std::string& key) {
    const size_t at = text.find("\"" + key + "\":");
    EXPECT_NE(at, std::string::npos) << key;
    return at;
}

/// The value of `key` replaced by `value` (raw file text).
Damage Value(std::string key, std::string value) {
    return [=](std::string text) {
        const size_t begin = LineOf(text, key) + key.size() + 4;
        const size_t end = text.find_first_of(",\n", begin);
        return text.replace(begin, end - begin, value);
    };
}

Damage Replace(std::string from, std::string to) {
    return [=](std::string text) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
}

Damage DeleteLine(std::string key) {
    return [=](std::string text) {
        const size_t begin = LineOf(text, key);
        return text.erase(begin, text.find('\n', begin) + 1 - begin);
    };
}

Damage InsertLineAfter(std::string key, std::string line) {
    return [=](std::string text) { return text.insert(text.find('\n', LineOf(text, key)) + 1, line); };
}

/// The file cut `into` bytes after the start of `key`'s value.
Damage CutInside(std::string key, size_t into) {
    return [=](std::string text) { return text.substr(0, LineOf(text, key) + key.size() + 4 + into); };
}

/// Every line break replaced by `with`.
Damage Lines(std::string with) {
    return [=](std::string text) {
        std::string out;
        for (char c : text) out += c == '\n' ? with : std::string(1, c);
        return out;
    };
}

Damage Both(Damage a, Damage b) {
    return [=](std::string text) { return b(a(std::move(text))); };
}

/// Every key from `first` on, in file order: what a cut there costs without a backup.
std::vector<std::string> KeysFrom(const std::string& first) {
    std::vector<std::string> keys;
    for (const Field& f : Fields()) keys.push_back(f.key);
    for (const char* prefix : {"QUELSCORE", "QUELSCORENAME", "BRAKSCORE", "BRAKSCORENAME"})
        for (size_t k = 0; k < GameGlobals::s_iHighScoreTableSize; ++k) keys.push_back(Key(prefix, k));
    std::sort(keys.begin(), keys.end());
    keys.erase(keys.begin(), std::find(keys.begin(), keys.end(), first));
    return keys;
}

struct DamageCase {
    const char* name;
    Damage damage;
    std::vector<std::string> lost;   // keys whose values may be gone; every other one survives
    std::vector<std::string> named;  // what the warnings must mention
    bool withBackup = false;         // a previous save left prefs.json.bak
};

std::ostream& operator<<(std::ostream& os, const DamageCase& c) { return os << c.name; }

const DamageCase kDamages[] = {
    // A bad master volume costs the master volume alone.
    {"MasterVolumeNull", Value("MasterVol", "null"), {"MasterVol"}, {"\"MasterVol\"", "MasterVol ("}},
    {"MasterVolumeTrue", Value("MasterVol", "true"), {"MasterVol"}, {"\"MasterVol\""}},
    {"MasterVolumeText", Value("MasterVol", "\"loud\""), {"MasterVol"}, {"MasterVol (\"loud\" -> -0.5)"}},
    {"MasterVolumeOutOfRange", Value("MasterVol", "40.0"), {"MasterVol"}, {"MasterVol (40 -> -0.5)"}},
    {"MasterVolumeNaN", Value("MasterVol", "NaN"), {"MasterVol"}, {"\"MasterVol\"", "MasterVol (absent"}},
    {"MasterVolumeHuge", Value("MasterVol", "1e999"), {"MasterVol"}, {"\"MasterVol\""}},
    {"MasterVolumeBeyondFloat", Value("MasterVol", "-1e39"), {"MasterVol"}, {"\"MasterVol\""}},
    {"MasterVolumeArray", Value("MasterVol", "[1, 2]"), {"MasterVol"}, {"\"MasterVol\""}},
    {"MasterVolumeLineDeleted", DeleteLine("MasterVol"), {"MasterVol"}, {"MasterVol (absent -> -0.5)"}},
    {"MasterVolumeKeyMisspelt", Replace("\"MasterVol\"", "\"MasterVxl\""), {"MasterVol"}, {"MasterVol (absent"}},
    {"MasterVolumeCutShort", CutInside("MasterVol", 3), KeysFrom("MasterVol"), {"\"MasterVol\""}},
    {"MasterVolumeCutShortWithBackup",
     CutInside("MasterVol", 3),
     {},
     {"\"MasterVol\"", "restored from prefs.json.bak"},
     true},
    // A bad name or score of one entry costs that entry's key alone, whichever entry it is.
    {"LastNameInvalidUtf8", Value("BRAKSCORENAME9", "\"\xff\xfeZ\""), {"BRAKSCORENAME9"}, {"\"BRAKSCORENAME9\""}},
    {"LastNameNumber", Value("BRAKSCORENAME9", "7"), {"BRAKSCORENAME9"}, {"BRAKSCORENAME9 (7 -> \"ACE\")"}},
    {"LastNameDeleted", DeleteLine("BRAKSCORENAME9"), {"BRAKSCORENAME9"}, {"BRAKSCORENAME9 (absent"}},
    {"NameLoneSurrogate", Value("QUELSCORENAME2", "\"\\ud800AB\""), {"QUELSCORENAME2"}, {"\"QUELSCORENAME2\""}},
    {"NameLowerCase", Value("QUELSCORENAME4", "\"qee\""), {}, {"QUELSCORENAME4 (\"qee\" -> \"QEE\")"}},
    {"NameOverlong", Value("QUELSCORENAME2", "\"QCC" + std::string(1000, 'X') + "\""), {}, {"QUELSCORENAME2 ("}},
    {"ScoreText", Value("QUELSCORE3", "\"lots\""), {"QUELSCORE3"}, {"QUELSCORE3 (\"lots\" -> 0)"}},
    {"ScoreNegative", Value("QUELSCORE3", "-5"), {"QUELSCORE3"}, {"QUELSCORE3 (-5 -> 0)"}},
    {"ScoreAsFloat", Value("QUELSCORE3", "44003.0"), {}, {"QUELSCORE3 (44003 -> 44003)"}},
    {"ScoreBeyondInt64", Value("QUELSCORE3", "18446744073709551615"), {"QUELSCORE3"}, {"\"QUELSCORE3\""}},
    {"ScoreBeyondUint64", Value("QUELSCORE3", "99999999999999999999"), {"QUELSCORE3"}, {"QUELSCORE3 ("}},
    {"ScoreGarbled", Value("QUELSCORE3", "44@#$"), {"QUELSCORE3"}, {"\"QUELSCORE3\""}},
    {"FirstScoreDeleted", DeleteLine("BRAKSCORE0"), {"BRAKSCORE0"}, {"BRAKSCORE0 (absent -> 0)"}},
    // Other keys.
    {"AchievementsHuge", Value("Achievements", "1e999"), {"Achievements"}, {"\"Achievements\""}},
    {"OpacityText", Value("OPACITY_CHANGED", "\"half\""), {"OPACITY_CHANGED"}, {"OPACITY_CHANGED (\"half\" -> 1)"}},
    {"BloomAsFloat", Value("BLOOM_SETTING_CHANGED", "0.0"), {}, {"BLOOM_SETTING_CHANGED (0 -> 0)"}},
    {"UnknownNestedKey", InsertLineAfter("Achievements", "\"Extra\": {\"x\": [1, 2]},\n"), {}, {"\"Extra\""}},
    // A duplicate never costs the good value, in a valid file or a damaged one.
    {"DuplicateNullAfterGoodValue",
     InsertLineAfter("Achievements", "\"Achievements\": null,\n"),
     {},
     {"\"Achievements\""}},
    {"DuplicateNullInDamagedFile",
     Both(InsertLineAfter("Achievements", "\"Achievements\": null,\n"), Replace("\n}", "\n}}}")),
     {},
     {"\"Achievements\""}},
    {"DuplicateReadableValueWins", InsertLineAfter("MasterVol", "\"MasterMus\": -3.0,\n"), {"MasterMus"}, {}},
    // Garbage between keys, lines run together or lost.
    {"GarbageLineBetweenKeys", InsertLineAfter("BLOOM_SETTING_CHANGED", "\x01\x02 garbage\n"), {}, {"line 5"}},
    {"GarbageJoiningTwoLines", Replace("-20.25,\n", "-20.25,@@##"), {}, {"line "}},
    {"MissingComma", Replace("-20.25,\n", "-20.25\n"), {}, {}},
    {"NulBytesOverALine",
     Value("MasterSfx", std::string(8, '\0')),
     {"MasterSfx"},
     {"\"MasterSfx\"", "MasterSfx (absent"}},
    {"KeyLostItsClosingQuote", Replace("\"MasterSfx\":", "\"MasterSfx:"), {"MasterSfx"}, {"MasterSfx (absent"}},
    {"WholeFileOnOneLineWithNaN", Both(Lines(" "), Value("MasterVol", "NaN")), {"MasterVol"}, {"\"MasterVol\""}},
    // Valid JSON, but not the object the store writes, or written differently.
    {"WrappedInAnArray", [](std::string t) { return "[" + t + "]"; }, {}, {"line 1"}},
    {"WindowsLineEnds", Lines("\r\n"), {}, {}},
    {"ByteOrderMark", [](std::string t) { return "\xEF\xBB\xBF" + t; }, {}, {}},
    // Truncations keep what was written before the cut; the backup has the rest.
    {"CutInsideTheLastValue", CutInside("QUELSCORENAME9", 2), {"QUELSCORENAME9"}, {"\"QUELSCORENAME9\""}},
    {"CutBeforeTheClosingBrace", Replace("\n}\n", "\n"), {}, {"damaged"}},
    {"EmptyWithBackup", [](std::string) { return std::string(); }, {}, {"restored from prefs.json.bak"}, true},
};

// ---- the test ------------------------------------------------------------------------------------

class PrefsDamage : public ::testing::TestWithParam<DamageCase> {
protected:
    void Restart() { m_prefs.Restart(); }
    void WriteReference(bool withBackup) {
        Restart();
        for (const Field& f : Fields()) {
            if (f.integer) m_store->SetInt(f.key, static_cast<int64_t>(f.stored));
            else m_store->SetFloat(f.key, static_cast<float>(f.stored));
        }
        for (size_t k = 0; k < GameGlobals::s_iHighScoreTableSize; ++k) {
            for (bool quellan : {true, false}) {
                const SHighScore e = Entry(quellan, k);
                m_store->SetString(Key(quellan ? "QUELSCORENAME" : "BRAKSCORENAME", k), e._sName);
                m_store->SetInt(Key(quellan ? "QUELSCORE" : "BRAKSCORE", k), static_cast<int64_t>(e._iScore));
            }
        }
        ASSERT_TRUE(m_store->Save());
        if (withBackup) {
            ASSERT_TRUE(m_store->Save());  // the first save becomes prefs.json.bak
        }
    }
    // What GameInstance does at start, then a game start, then the save at exit.
    static void StartGameAndQuit() {
        GameGlobals::LoadHighScores_Local();
        GameGlobals::LoadVolumePrefs();
        GameGlobals::LoadSettingsPlayerPrefs();
        GameGlobals::SetDefaults();
        GameGlobals::Store().Save();
    }
    static bool Lost(const DamageCase& c, const std::string& key) {
        return std::find(c.lost.begin(), c.lost.end(), key) != c.lost.end();
    }
    static bool InTable(const GameGlobals::HighScoreTable& table, const SHighScore& e) {
        return std::find(table.begin(), table.end(), e) != table.end();
    }
    // Every value the damage did not touch is what the game holds.
    static void ExpectSurvivors(const DamageCase& c) {
        for (const Field& f : Fields()) {
            if (!Lost(c, f.key)) {
                EXPECT_EQ(f.held(), f.stored) << f.key;
            }
        }
        for (size_t k = 0; k < GameGlobals::s_iHighScoreTableSize; ++k) {
            if (!Lost(c, Key("QUELSCORENAME", k)) && !Lost(c, Key("QUELSCORE", k))) {
                EXPECT_TRUE(InTable(GameGlobals::s_aQuellanHighScores, Entry(true, k))) << "game A entry " << k;
            }
            if (!Lost(c, Key("BRAKSCORENAME", k)) && !Lost(c, Key("BRAKSCORE", k))) {
                EXPECT_TRUE(InTable(GameGlobals::s_aBrakkusHighScores, Entry(false, k))) << "game B entry " << k;
            }
        }
    }

    GamePrefsFolder m_prefs{"prefs-damage-"};
    fs::path& m_folder = m_prefs.folder;
    std::unique_ptr<eng::PrefsStore>& m_store = m_prefs.store;
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_P(PrefsDamage, CostsOnlyTheKeysItTouched) {
    const DamageCase& c = GetParam();
    WriteReference(c.withBackup);
    const fs::path file = m_folder / "prefs.json";
    const std::string damaged = c.damage(ReadAll(file));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;

    std::string warnings;
    {
        eng::LogCapture log;
        Restart();
        StartGameAndQuit();
        for (const auto& [level, text] : log.Lines())
            if (level == eng::LogLevel::Warning) warnings += text + "\n";
    }
    for (const std::string& fragment : c.named) EXPECT_NE(warnings.find(fragment), std::string::npos) << fragment;
    // No good key is blamed: the warnings name a key as "KEY" (dropped) or KEY (...) (repaired).
    for (const Field& f : Fields()) {
        const std::string key = f.key;
        const bool expected = std::any_of(c.named.begin(), c.named.end(),
                                          [&](const std::string& n) { return n.find(key) != std::string::npos; });
        const bool named =
            warnings.find("\"" + key + "\"") != std::string::npos || warnings.find(key + " (") != std::string::npos;
        if (!Lost(c, key) && !expected) {
            EXPECT_FALSE(named) << key << " is good but named:\n" << warnings;
        }
    }
    ExpectSurvivors(c);

    // The exit save wrote a clean file: the next run has the same values and says nothing.
    eng::LogCapture again;
    Restart();
    StartGameAndQuit();
    EXPECT_TRUE(again.Lines().empty()) << again.Lines()[0].second;
    ExpectSurvivors(c);
}

INSTANTIATE_TEST_SUITE_P(Damages, PrefsDamage, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

}  // namespace
