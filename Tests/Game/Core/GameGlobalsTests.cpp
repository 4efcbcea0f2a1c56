// High-score tables, stored settings and volumes with their repairs, game events and
// achievements. Every test works on its own preferences store in a temporary folder.
#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Prefs/PrefsStore.h"
#include "Engine/Render/Sprite.h"
#include "GamePrefsFolder.h"
#include "Global/Core/Achievements.h"
#include "Global/Core/GameGlobals.h"

namespace fs = std::filesystem;

namespace {

using EA = EAchievementIdentifier;

// Fixture for the tests that go through the preferences store. Most of them follow one path: put
// values in the store or in the static GameGlobals fields, call a loader or a save, then compare
// the fields with what the store holds. Restart stands for quitting and starting the game again,
// so what is read after it has to come from the file.
class GameGlobalsTest : public ::testing::Test {
protected:
    void SetUp() override { m_prefs.Restart(); }
    void Reopen() { m_prefs.Reopen(); }
    void Restart() { m_prefs.Restart(); }
    // Keeps the table's own order, which is lowest first: row 0 is the entry to beat and row 9 is
    // the best.
    static std::vector<uint64_t> Scores(const GameGlobals::HighScoreTable& table) {
        std::vector<uint64_t> v;
        for (const SHighScore& e : table) v.push_back(e._iScore);
        return v;
    }

    GamePrefsFolder m_prefs{"gamecore-prefs-"};
    // These two are references into m_prefs, so they must be declared after it. m_store refers to
    // the owning pointer itself rather than to the store, and so still names the current store if
    // a restart replaces the object.
    fs::path& m_folder = m_prefs.folder;
    std::unique_ptr<eng::PrefsStore>& m_store = m_prefs.store;
};

// ---- high-score tables -------------------------------------------------------------------------

TEST_F(GameGlobalsTest, FirstRunWritesBothDefaultTablesUnderAllFortyKeys) {
    // The store is empty here, so this load has to fill in both tables and also write them out.
    // The checks after the restart depend on that write.
    GameGlobals::LoadHighScores_Local();
    const std::vector<uint64_t> expected = {100000, 200000, 300000, 400000, 500000,
                                            600000, 700000, 800000, 900000, 1000000};
    EXPECT_EQ(Scores(GameGlobals::s_aQuellanHighScores), expected);
    EXPECT_EQ(Scores(GameGlobals::s_aBrakkusHighScores), expected);
    for (const SHighScore& e : GameGlobals::s_aQuellanHighScores) {
        ASSERT_EQ(e._sName.size(), 3u);
        for (char c : e._sName) EXPECT_NE(Types::s_sHS_English.find(c), std::string_view::npos);
    }

    Restart();  // everything reached the file
    for (const char* prefix : {"QUELSCORE", "QUELSCORENAME", "BRAKSCORE", "BRAKSCORENAME"})
        for (int k = 0; k < 10; ++k) EXPECT_TRUE(m_store->HasKey(prefix + std::to_string(k))) << prefix << k;
    // Two games with ten scores and ten names each make 40, so together with the key checks above
    // this shows that loading the tables writes no other key.
    EXPECT_EQ(m_store->Values().size(), 40u);
    EXPECT_EQ(m_store->GetInt("BRAKSCORE9"), 1000000);
    EXPECT_EQ(m_store->GetString("QUELSCORENAME0"), GameGlobals::s_aDefaultInitials[0]);
}

// A score must be strictly greater than the lowest entry: 100000 against the default row 0 fails
// and 100001 passes. The check records the score and the flag per game and leaves the table alone;
// inserting is the job of the save call.
TEST_F(GameGlobalsTest, OnlyABeatingScoreQualifiesAndEachGameKeepsItsOwnFields) {
    GameGlobals::LoadHighScores_Local();
    GameGlobals::CheckQuellanHighScore(100000);
    EXPECT_FALSE(GameGlobals::s_bQUellanHighScoreEntryThisGo);
    GameGlobals::CheckQuellanHighScore(100001);
    EXPECT_TRUE(GameGlobals::s_bQUellanHighScoreEntryThisGo);
    EXPECT_EQ(GameGlobals::s_iQuellanCurrentScore, 100001u);
    // The previous score is the one given to the check before, even though that one did not
    // qualify.
    EXPECT_EQ(GameGlobals::s_iQuellanPrevGameScore, 100000u);
    EXPECT_EQ(GameGlobals::s_iBrakkusCurrentScore, 0u);
    EXPECT_FALSE(GameGlobals::s_bBrakkusHighScoreEntryThisGo);

    GameGlobals::CheckBrakkusHighScore(7);
    EXPECT_FALSE(GameGlobals::s_bBrakkusHighScoreEntryThisGo);
    EXPECT_TRUE(GameGlobals::s_bQUellanHighScoreEntryThisGo);
}

// One insertion into a fresh default table: the score to insert, the row it should land in, and
// all ten scores expected afterwards, lowest first.
struct InsertCase {
    const char* what;
    uint64_t score;
    int index;  // -1: does not qualify
    std::vector<uint64_t> scores;
};

// Inserting drops row 0 and moves the rows up to the insertion point down by one. For 550000, the
// five entries from 100000 to 500000 are lower; the first leaves, the other four move to rows 0 to
// 3, and the new entry takes row 4. A tie goes above the older entry, so a second 500000 also
// lands in row 4.
TEST(HighScoreTable, InsertionShiftsLowerEntriesOut) {
    const InsertCase cases[] = {
        {"middle", 550000, 4, {200000, 300000, 400000, 500000, 550000, 600000, 700000, 800000, 900000, 1000000}},
        {"top", 5000000, 9, {200000, 300000, 400000, 500000, 600000, 700000, 800000, 900000, 1000000, 5000000}},
        {"equal to the best",
         1000000,
         9,
         {200000, 300000, 400000, 500000, 600000, 700000, 800000, 900000, 1000000, 1000000}},
        {"equal to a middle entry",
         500000,
         4,
         {200000, 300000, 400000, 500000, 500000, 600000, 700000, 800000, 900000, 1000000}},
        {"bottom", 100001, 0, {100001, 200000, 300000, 400000, 500000, 600000, 700000, 800000, 900000, 1000000}},
        {"equal to the lowest",
         100000,
         -1,
         {100000, 200000, 300000, 400000, 500000, 600000, 700000, 800000, 900000, 1000000}},
        {"below the table", 50, -1, {100000, 200000, 300000, 400000, 500000, 600000, 700000, 800000, 900000, 1000000}},
    };
    for (const InsertCase& c : cases) {
        GameGlobals::HighScoreTable table = GameGlobals::DefaultHighScoreTable();
        // Both copies must be taken before the insertion, which moves the entries. The test on the
        // index keeps -1 from being turned into a huge unsigned subscript.
        const SHighScore oldBest = table[9];
        const SHighScore oldAtIndex = c.index >= 0 ? table[static_cast<size_t>(c.index)] : SHighScore{};
        EXPECT_EQ(GameGlobals::InsertHighScore(table, c.score, "NEW"), c.index) << c.what;
        std::vector<uint64_t> scores;
        for (const SHighScore& e : table) scores.push_back(e._iScore);
        EXPECT_EQ(scores, c.scores) << c.what;
        if (c.index < 0) continue;
        EXPECT_EQ(table[static_cast<size_t>(c.index)]._sName, "NEW") << c.what;
        // The older equal entry sits just below the new one.
        if (c.score == oldAtIndex._iScore && c.index > 0) {
            // The whole entry is compared, initials included, because the scores alone could not
            // tell which of two equal entries is the older one.
            EXPECT_EQ(table[static_cast<size_t>(c.index - 1)], oldAtIndex) << c.what;
        }
        if (c.index < 9) {
            // Rows above the insertion point do not move, so the best entry keeps its score and
            // initials unless the new one took row 9.
            EXPECT_EQ(table[9], oldBest) << c.what;
        }
    }
}

TEST_F(GameGlobalsTest, SavedScoreSurvivesARestart) {
    GameGlobals::LoadHighScores_Local();
    // The save call receives just the initials and takes the score from this check, so the check
    // has to come first. 550000 lands in row 4 and pushes out 100000, which is why row 0 reads
    // 200000 after the restart while the other game's row 0 is still 100000.
    GameGlobals::CheckQuellanHighScore(550000);
    GameGlobals::SaveQuellanScore("KAT");
    EXPECT_EQ(GameGlobals::s_aQuellanHighScores[4]._sName, "KAT");

    Restart();
    GameGlobals::LoadHighScores_Local();
    EXPECT_EQ(GameGlobals::s_aQuellanHighScores[4], (SHighScore{550000, "KAT"}));
    EXPECT_EQ(GameGlobals::s_aQuellanHighScores[0]._iScore, 200000u);
    EXPECT_EQ(GameGlobals::s_aBrakkusHighScores[0]._iScore, 100000u);
}

TEST_F(GameGlobalsTest, SavingAScoreThatDoesNotQualifyChangesNothing) {
    GameGlobals::LoadHighScores_Local();
    // This is a copy of the table, so the later comparison covers all ten scores and names. A save
    // after a failed check has to log a message and leave the table as it was.
    const auto before = GameGlobals::s_aBrakkusHighScores;
    GameGlobals::CheckBrakkusHighScore(10);
    eng::LogCapture log;
    GameGlobals::SaveBrakkusScore("ABC");
    EXPECT_EQ(GameGlobals::s_aBrakkusHighScores, before);
    EXPECT_TRUE(log.Contains("does not beat the table"));
}

// Each score beats the default best and so goes to row 9. The capped score then takes row 9 in its
// turn and moves 5000000000 to row 8, where the reload at the end looks for it.
TEST_F(GameGlobalsTest, ScoresBeyondThirtyTwoBitsAreStoredWholeAndNeverNegative) {
    GameGlobals::LoadHighScores_Local();
    GameGlobals::CheckQuellanHighScore(5000000000u);  // above 2^32
    GameGlobals::SaveQuellanScore("BIG");
    GameGlobals::CheckBrakkusHighScore(3000000000u);  // between 2^31 and 2^32: negative as 32 bits
    GameGlobals::SaveBrakkusScore("MID");
    EXPECT_EQ(m_store->GetInt("QUELSCORE9"), 5000000000);
    EXPECT_EQ(m_store->GetInt("BRAKSCORE9"), 3000000000);

    // Beyond the ten-digit cap the score is stored as the cap.
    GameGlobals::CheckQuellanHighScore(99999999999u);
    GameGlobals::SaveQuellanScore("CAP");
    EXPECT_EQ(m_store->GetInt("QUELSCORE9"), Types::s_iPLAYER_MaxScore);

    Restart();
    GameGlobals::LoadHighScores_Local();
    EXPECT_EQ(GameGlobals::s_aQuellanHighScores[9]._iScore, static_cast<uint64_t>(Types::s_iPLAYER_MaxScore));
    EXPECT_EQ(GameGlobals::s_aQuellanHighScores[8]._iScore, 5000000000u);
    EXPECT_EQ(GameGlobals::s_aBrakkusHighScores[9]._iScore, 3000000000u);
}

// ---- repairs of bad stored values --------------------------------------------------------------

enum class Loader { Settings, Volumes, HighScores, Achievements };

// One stored value and what loading it should give. The type of the stored value matters as much
// as its size: a float 1.0 under an on/off key is repaired although it means "on", while an
// integer 2 there is accepted as "on" without a warning.
struct RepairCase {
    const char* key;
    eng::PrefsValue stored;
    Loader loader;
    // Reads the static fields at the moment it is called, so the same check serves after the first
    // load and again after the restart.
    std::function<bool()> loaded;  // the record holds what the bad value should load as
    bool repaired;                 // a warning names the key
};

// Numbers out of range go to a limit, as -200 to -80 for the effects volume, and unreadable types
// go to the default or, for a score, to 0. Names are cut to three letters and put in capitals;
// "A?!" is replaced whole by the default initials, while "ZZ!" is valid. The score cases use row 0
// for low results and row 9 for high ones, so that sorting does not move the entry away from the
// row being checked.
const RepairCase kRepairCases[] = {
    {"MasterVol", 40.0f, Loader::Volumes, [] { return GameGlobals::s_fVOL_Master == -0.5f; }, true},
    {"MasterVol", -20.0f, Loader::Volumes, [] { return GameGlobals::s_fVOL_Master == -20.0f; }, false},
    {"MasterMus", std::string("loud"), Loader::Volumes, [] { return GameGlobals::s_fVOL_Music == -2.0f; }, true},
    {"MasterSfx", -200.0f, Loader::Volumes, [] { return GameGlobals::s_fVOL_SFX == -80.0f; }, true},
    {"MasterMusSlider", 3.0f, Loader::Volumes, [] { return GameGlobals::s_fUI_SliderMusic == 1.0f; }, true},
    {"MasterSfxSlider", int64_t{0}, Loader::Volumes, [] { return GameGlobals::s_fUI_SliderSFX == 0.0f; }, false},
    {"OPACITY_CHANGED", -3.0f, Loader::Settings, [] { return GameGlobals::s_fTouchControlOpacity == 0.0f; }, true},
    {"OPACITY_CHANGED", 0.4f, Loader::Settings, [] { return GameGlobals::s_fTouchControlOpacity == 0.4f; }, false},
    {"OPACITY_CHANGED", std::string("half"), Loader::Settings,
     [] { return GameGlobals::s_fTouchControlOpacity == 1.0f; }, true},
    {"BLOOM_SETTING_CHANGED", std::string("yes"), Loader::Settings, [] { return GameGlobals::s_bBloomSetting; }, true},
    {"BLOOM_SETTING_CHANGED", int64_t{0}, Loader::Settings, [] { return !GameGlobals::s_bBloomSetting; }, false},
    {"LEFT_HAND_MODE_SETTING_CHANGED", int64_t{2}, Loader::Settings, [] { return GameGlobals::s_bLeftHandModeSetting; },
     false},
    {"BATTERY_SAVER_MODE_SETTING_CHANGED", 1.0f, Loader::Settings,
     [] { return GameGlobals::s_bBatterySaverModeSetting; }, true},
    {"QUELSCORE0", std::string("lots"), Loader::HighScores,
     [] { return GameGlobals::s_aQuellanHighScores[0]._iScore == 0; }, true},
    {"QUELSCORE0", int64_t{-5}, Loader::HighScores, [] { return GameGlobals::s_aQuellanHighScores[0]._iScore == 0; },
     true},
    {"BRAKSCORE9", int64_t{1000000000000}, Loader::HighScores,
     [] { return GameGlobals::s_aBrakkusHighScores[9]._iScore == 9999999999u; }, true},
    {"BRAKSCORE9", 1500000.0f, Loader::HighScores,
     [] { return GameGlobals::s_aBrakkusHighScores[9]._iScore == 1500000u; }, true},
    {"QUELSCORENAME2", std::string("ABCDEFG"), Loader::HighScores,
     [] { return GameGlobals::s_aQuellanHighScores[2]._sName == "ABC"; }, true},
    {"QUELSCORENAME2", std::string("abc"), Loader::HighScores,
     [] { return GameGlobals::s_aQuellanHighScores[2]._sName == "ABC"; }, true},
    {"QUELSCORENAME2", std::string(""), Loader::HighScores,
     [] { return GameGlobals::s_aQuellanHighScores[2]._sName == GameGlobals::s_aDefaultInitials[2]; }, true},
    {"BRAKSCORENAME5", std::string("A?!"), Loader::HighScores,
     [] { return GameGlobals::s_aBrakkusHighScores[5]._sName == GameGlobals::s_aDefaultInitials[5]; }, true},
    {"BRAKSCORENAME5", int64_t{7}, Loader::HighScores,
     [] { return GameGlobals::s_aBrakkusHighScores[5]._sName == GameGlobals::s_aDefaultInitials[5]; }, true},
    {"BRAKSCORENAME5", std::string("ZZ!"), Loader::HighScores,
     [] { return GameGlobals::s_aBrakkusHighScores[5]._sName == "ZZ!"; }, false},
    {"Achievements", std::string("all of them"), Loader::Achievements,
     [] { return GameGlobals::m_iAchievementStateFlags_01 == 0; }, true},
    {"Achievements", int64_t{8193}, Loader::Achievements,
     [] { return GameGlobals::m_iAchievementStateFlags_01 == 8193; }, false},
};

// The achievement word has no loader of its own here: starting a new game with SetDefaults is what
// reads it from the store.
void Load(Loader loader) {
    switch (loader) {
        case Loader::Settings: GameGlobals::LoadSettingsPlayerPrefs(); break;
        case Loader::Volumes: GameGlobals::LoadVolumePrefs(); break;
        case Loader::HighScores: GameGlobals::LoadHighScores_Local(); break;
        case Loader::Achievements: GameGlobals::SetDefaults(); break;
    }
}

// Picks the setter by the type held in the variant, so the store receives the wrong type on
// purpose where a case asks for it. Converting to the type the key expects would remove the fault
// under test.
void Store(eng::PrefsStore& store, const std::string& key, const eng::PrefsValue& v) {
    if (auto* i = std::get_if<int64_t>(&v)) store.SetInt(key, *i);
    else if (auto* f = std::get_if<float>(&v)) store.SetFloat(key, *f);
    else store.SetString(key, std::get<std::string>(v));
}

// Each case runs twice over: the first load must repair the value and warn, and a load after a
// restart must give the same value with no warning, which shows that the repair was written back.
TEST_F(GameGlobalsTest, BadStoredValuesLoadAsTheNearestValidValueOrTheDefault) {
    int index = 0;
    for (const RepairCase& c : kRepairCases) {
        SCOPED_TRACE("case " + std::to_string(index++) + ": " + c.key);
        Restart();
        // Stored values outlive a restart, so the keys of the previous case have to be deleted or
        // they would be loaded in this one.
        m_store->DeleteAll();
        GameGlobals::LoadHighScores_Local();                    // first run: the default tables
        m_store->SetFloat("MasterVol", -0.5f);                  // volumes are read once this exists
        m_store->SetInt("JOYSTICK_STATIC_SETTING_CHANGED", 1);  // a good key nearby
        // Comes after the good values above because a case may overwrite one of them, as the
        // MasterVol cases do.
        Store(*m_store, c.key, c.stored);
        m_store->Save();
        // Drops what the table load above left in memory, so the expected values have to come from
        // the load under test.
        GameGlobals::ResetToProcessStart();

        // Capturing starts after the preparation, so messages logged while the store was being
        // filled do not count.
        eng::LogCapture log;
        Load(c.loader);
        EXPECT_TRUE(c.loaded());
        // Compares for equality, so an unwanted warning fails as well as a missing one. The
        // opening bracket is part of the search because one key can begin another: without it,
        // "MasterMus" would also match a warning about "MasterMusSlider".
        EXPECT_EQ(log.Contains(std::string(c.key) + " ("), c.repaired)
            << (log.Lines().empty() ? "" : log.Lines()[0].second);
        EXPECT_EQ(m_store->GetInt("JOYSTICK_STATIC_SETTING_CHANGED"), 1) << "a good key is untouched";

        // The repaired value is what the store holds from now on, so the next run is clean.
        Restart();
        // The log must be emptied before the second load, since it still holds the warning of the
        // first one.
        log.Clear();
        Load(c.loader);
        EXPECT_TRUE(c.loaded());
        EXPECT_FALSE(log.Contains("repaired")) << log.Lines()[0].second;
    }
}

// Two bad keys and one good one must give a single log line that counts 2 and shows each old and
// new value. 9 is above the range and becomes 1, and the text "on" is not read as a switch value,
// so bloom takes its default, which is on.
TEST_F(GameGlobalsTest, OneWarningNamesEveryRepairedKey) {
    m_store->SetFloat("OPACITY_CHANGED", 9.0f);
    m_store->SetString("BLOOM_SETTING_CHANGED", "on");
    m_store->SetInt("LEFT_HAND_MODE_SETTING_CHANGED", 1);
    eng::LogCapture log;
    GameGlobals::LoadSettingsPlayerPrefs();
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0].second;
    EXPECT_NE(line.find("repaired 2 settings keys"), std::string::npos) << line;
    EXPECT_NE(line.find("OPACITY_CHANGED (9 -> 1)"), std::string::npos) << line;
    EXPECT_NE(line.find("BLOOM_SETTING_CHANGED (\"on\" -> 1)"), std::string::npos) << line;
    EXPECT_TRUE(GameGlobals::s_bLeftHandModeSetting);
}

TEST_F(GameGlobalsTest, AbsentSettingsTakeTheirDefaultsQuietly) {
    // Both fields start away from their defaults, so the test fails if the load skips absent keys
    // instead of assigning the defaults.
    GameGlobals::s_bBloomSetting = false;
    GameGlobals::s_fTouchControlOpacity = 0.2f;
    eng::LogCapture log;
    GameGlobals::LoadSettingsPlayerPrefs();
    EXPECT_TRUE(GameGlobals::s_bBloomSetting);
    EXPECT_EQ(GameGlobals::s_fTouchControlOpacity, 1.0f);
    EXPECT_FALSE(GameGlobals::s_bJoystickStaticSetting);
    // The return value tells the caller whether MasterVol was stored. The volume fields are given
    // their defaults even when it is false, as the next check shows for music.
    EXPECT_FALSE(GameGlobals::LoadVolumePrefs()) << "no MasterVol: a first run";
    EXPECT_EQ(GameGlobals::s_fVOL_Music, -2.0f);
    EXPECT_TRUE(log.Lines().empty());
}

// Row 7 held 800000 and becomes 50, so sorting puts it in row 0 and moves the entries from 100000
// to 700000 up one row each; 900000 and 1000000 stay in place. The initials travel with their
// score, and the sorted order is written back to the store.
TEST_F(GameGlobalsTest, TableEditedOutOfOrderIsSortedAndKeepsEveryEntry) {
    GameGlobals::LoadHighScores_Local();
    m_store->SetInt("QUELSCORE7", 50);
    m_store->SetString("QUELSCORENAME7", "LOW");
    eng::LogCapture log;
    GameGlobals::LoadHighScores_Local();
    EXPECT_TRUE(log.Contains("QUELSCORE table was out of order"));
    EXPECT_EQ(GameGlobals::s_aQuellanHighScores[0], (SHighScore{50, "LOW"}));
    EXPECT_EQ(Scores(GameGlobals::s_aQuellanHighScores),
              (std::vector<uint64_t>{50, 100000, 200000, 300000, 400000, 500000, 600000, 700000, 900000, 1000000}));
    EXPECT_EQ(m_store->GetInt("QUELSCORE0"), 50);
}

// ---- game events and achievements --------------------------------------------------------------

TEST_F(GameGlobalsTest, GameEventBits) {
    GameGlobals::SetGameEvent(Types::s_iGE_PassedLaserIntroRoom);
    // The mask holds two bits and just one of them is set, so the test answers true when at least
    // one bit matches, not when all do.
    EXPECT_TRUE(GameGlobals::TestGameEvent(Types::s_iGE_LaserIntroDoorToggled | Types::s_iGE_PassedLaserIntroRoom));
    EXPECT_FALSE(GameGlobals::TestGameEvent(Types::s_iGE_LaserIntroDoorToggled));
    GameGlobals::SetGameEvent(Types::s_iGE_Zentrak5);
    GameGlobals::ClearGameEvent(Types::s_iGE_PassedLaserIntroRoom);
    EXPECT_EQ(GameGlobals::m_iGameStateFlags_01, Types::s_iGE_Zentrak5);

    GameGlobals::SetGameEvent(Types::s_iGE_BrakkusUnlocked);
    // Starting a new game replaces the whole word: the bits set above are gone, BrakkusUnlocked
    // among them, and IntroShown is the one bit left.
    GameGlobals::SetDefaults();  // a new game
    EXPECT_EQ(GameGlobals::m_iGameStateFlags_01, Types::s_iGE_IntroShown);
}

TEST_F(GameGlobalsTest, AchievementWordIsStoredAtEveryUnlock) {
    GameGlobals::SetDefaults();
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(m_store->GetInt("Achievements", -1), 0) << "a first game stores 0";
    EXPECT_TRUE(GameGlobals::UnlockAchievementOnce(EA::_WelcomeToQuellan));
    EXPECT_TRUE(GameGlobals::UnlockAchievementOnce(EA::_SweetBangBang));
    // The achievement ids are bit numbers: bit 0 gives 1 and bit 13 gives 8192, together 8193.
    EXPECT_EQ(m_store->GetInt("Achievements"), 8193);

    // Already unlocked: nothing is written (the stored value is left as it is).
    m_store->SetInt("Achievements", 8193 | 2);
    m_store->Save();
    EXPECT_FALSE(GameGlobals::UnlockAchievementOnce(EA::_SweetBangBang));
    // Bit 1 was put in the store without the game knowing, so any write from memory would bring
    // back 8193. It is still there, which is why the restart below finds _WelcomeToBrakkus
    // unlocked although this test never unlocked it.
    EXPECT_EQ(m_store->GetInt("Achievements"), 8193 | 2);

    Restart();
    GameGlobals::SetDefaults();
    EXPECT_TRUE(GameGlobals::TestAchievement(EA::_WelcomeToQuellan));
    EXPECT_TRUE(GameGlobals::TestAchievement(EA::_WelcomeToBrakkus));
    EXPECT_TRUE(GameGlobals::TestAchievement(EA::_SweetBangBang));
    EXPECT_FALSE(GameGlobals::TestAchievement(EA::_Llamatron));
}

// Clearing changes the word in memory but not the stored one, which keeps bit 19. The next
// SetDefaults reads the store again and so brings the achievement back.
TEST_F(GameGlobalsTest, ClearedAchievementComesBackFromTheStoreAtTheNextGame) {
    GameGlobals::SetDefaults();
    GameGlobals::SetAchievement(EA::_Llamatron);
    GameGlobals::ClearAchievement(EA::_Llamatron);
    EXPECT_FALSE(GameGlobals::TestAchievement(EA::_Llamatron));
    EXPECT_EQ(m_store->GetInt("Achievements"), 1 << 19);
    GameGlobals::SetDefaults();
    EXPECT_TRUE(GameGlobals::TestAchievement(EA::_Llamatron));
}

// The id 67 leaves 3 when divided by 64, so it sets the bit of _MillionInBrakkus, worth 8.
TEST_F(GameGlobalsTest, AchievementBitIsTheIdModuloSixtyFour) {
    GameGlobals::SetAchievement(static_cast<EA>(64 + 3));
    EXPECT_TRUE(GameGlobals::TestAchievement(EA::_MillionInBrakkus));
    // Bit 31 is stored in the 32-bit form as a negative number and reads back as the same bit.
    GameGlobals::SetAchievement(static_cast<EA>(31));
    EXPECT_LT(m_store->GetInt("Achievements"), 0);
    GameGlobals::ResetToProcessStart();
    GameGlobals::SetDefaults();
    // The stored number is negative, so widening it to 64 bits with its sign would also set bits
    // 32 to 63. The exact comparison makes sure that bits 31 and 3 alone come back.
    EXPECT_EQ(GameGlobals::m_iAchievementStateFlags_01, (uint64_t{1} << 31) | 8u);
}

// An id is also the position of its title and description, as 13 and 19 show. Building the list
// copies texts just for the ids that the scene paired with a picture.
TEST(AchievementsList, TextsArePairedWithTheScenesPictures) {
    EXPECT_EQ(Achievements::m_aTitles.size(), 20u);
    EXPECT_EQ(Achievements::m_aTitles[13], "Sweet Bang Bang");
    EXPECT_EQ(Achievements::m_aDescriptions[19], "Shareware forever...");

    eng::Sprite picture;
    picture.name = "ach/million";
    Achievements list;
    // The second pair has an id beyond the twenty texts. It must be reported and skipped without
    // stopping the valid pair from being built.
    list.m_aAchievementAssets = {{EA::_MillionInBrakkus, &picture}, {static_cast<EA>(25), &picture}};
    eng::LogCapture log;
    list.BuildAchievementsList();
    EXPECT_TRUE(log.Contains("no achievement with id 25"));

    const SAchievementInfo& info = list.GetAchievementInfo(EA::_MillionInBrakkus);
    EXPECT_EQ(info._sAchievementTitle, "Better than Osbert");
    EXPECT_EQ(info._sAcheivementDesc, "Million Points in Brakkus");
    EXPECT_EQ(info._Assets._gcSprite, &picture);
    // An id the scene gave no picture keeps an empty record; one outside the table too.
    EXPECT_TRUE(list.GetAchievementInfo(EA::_Zub)._sAchievementTitle.empty());
    EXPECT_EQ(list.GetAchievementInfo(EA::_Zub)._Assets._gcSprite, nullptr);
    // _NumAchievements is not the id of an achievement, and asking for it must still return an
    // empty record instead of indexing past the table.
    EXPECT_TRUE(list.GetAchievementInfo(EA::_NumAchievements)._sAchievementTitle.empty());
}

}  // namespace
