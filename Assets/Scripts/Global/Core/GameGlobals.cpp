#include "Global/Core/GameGlobals.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "Engine/Core/Log.h"
#include "Engine/Prefs/PrefsStore.h"
#include "Global/Core/PrefsRepair.h"

namespace {

eng::PrefsStore* s_pStore = nullptr;  // null: the global store

// "QUELSCORE" + 3 -> "QUELSCORE3"; the keys are short, so this stays in the small buffer.
std::string Key(std::string_view prefix, size_t k) {
    std::string key(prefix);
    key += static_cast<char>('0' + k);
    return key;
}

void SaveIfOpen(eng::PrefsStore& store) {
    if (store.IsOpen()) store.Save();
}

bool InAscendingOrder(const GameGlobals::HighScoreTable& table) {
    return std::is_sorted(table.begin(), table.end(),
                          [](const SHighScore& a, const SHighScore& b) { return a._iScore < b._iScore; });
}

void LoadTable(PrefsRepair& prefs, GameGlobals::HighScoreTable& table, std::string_view nameKey,
               std::string_view scoreKey) {
    for (size_t k = 0; k < table.size(); ++k) {
        table[k]._sName = prefs.ReadInitials(Key(nameKey, k), Types::s_sHS_English, GameGlobals::s_aDefaultInitials[k]);
        // A lost score reads as 0, as it always has; anything else is kept within 0..cap.
        prefs.RestoreIfAbsent(Key(scoreKey, k), int64_t{0});
        table[k]._iScore = static_cast<uint64_t>(prefs.ReadInt(Key(scoreKey, k), 0, Types::s_iPLAYER_MaxScore, 0));
    }
}

// Any of the 40 table keys tells a later run from the first: one lost line must not send both
// tables back to their defaults.
bool AnyTableKeyStored(const eng::PrefsStore& store) {
    for (std::string_view prefix : {GameGlobals::s_sKEY_QuellanScore, GameGlobals::s_sKEY_QuellanScoreName,
                                    GameGlobals::s_sKEY_BrakkusScore, GameGlobals::s_sKEY_BrakkusScoreName})
        for (size_t k = 0; k < GameGlobals::s_iHighScoreTableSize; ++k)
            if (store.HasKey(Key(prefix, k))) return true;
    return false;
}

// A table whose scores were edited or repaired out of order is sorted back (equal scores keep
// their places), so insertion keeps working; every entry survives.
bool SortIfNeeded(GameGlobals::HighScoreTable& table, std::string_view scoreKey) {
    if (InAscendingOrder(table)) return false;
    std::stable_sort(table.begin(), table.end(),
                     [](const SHighScore& a, const SHighScore& b) { return a._iScore < b._iScore; });
    eng::Log::Warning("Preferences: the " + std::string(scoreKey) + " table was out of order and has been sorted");
    return true;
}

void WriteTable(eng::PrefsStore& store, const GameGlobals::HighScoreTable& table, std::string_view nameKey) {
    for (size_t k = table.size(); k-- > 0;) store.SetString(Key(nameKey, k), table[k]._sName);
}

void WriteScores(eng::PrefsStore& store, const GameGlobals::HighScoreTable& table, std::string_view scoreKey) {
    for (size_t k = table.size(); k-- > 0;) {
        const uint64_t score = std::min<uint64_t>(table[k]._iScore, Types::s_iPLAYER_MaxScore);
        store.SetInt(Key(scoreKey, k), static_cast<int64_t>(score));
    }
}

void CheckHighScore(uint64_t iNewScore, uint64_t& current, uint64_t& previous, bool& entryFlag,
                    const GameGlobals::HighScoreTable& table) {
    // A watched best run shows its score but is in the table already.
    if (GameGlobals::s_bWatchingBestRun) {
        current = iNewScore;
        entryFlag = false;
        return;
    }
    previous = current;
    current = iNewScore;
    entryFlag = current > table[0]._iScore;
}

void SaveScore(std::string_view sName, uint64_t score, GameGlobals::HighScoreTable& table, bool bBrakkus) {
    const std::string_view game = bBrakkus ? "Brakkus" : Types::s_sGameName;
    std::string initials = PrefsRepair::NormaliseInitials(sName, Types::s_sHS_English);
    if (initials.empty()) {
        initials = "AAA";
        eng::Log::Warning("GameGlobals: initials \"" + std::string(sName) + "\" are not three letters; saved as " +
                          initials);
    }
    const int iRow = GameGlobals::InsertHighScore(table, score, initials);
    if (iRow < 0) {
        eng::Log::Warning("GameGlobals: " + std::string(game) + " score " + std::to_string(score) +
                          " does not beat the table; not saved");
        return;
    }
    GameGlobals::SavePersistentScores();
    if (GameGlobals::s_pScoreEnteredTable) GameGlobals::s_pScoreEnteredTable(bBrakkus, iRow);
}

uint64_t AchievementBit(EAchievementIdentifier iID) { return uint64_t{1} << (static_cast<uint32_t>(iID) % 64u); }

}  // namespace

eng::PrefsStore& GameGlobals::Store() { return s_pStore ? *s_pStore : eng::PrefsStore::Global(); }
void GameGlobals::UseStore(eng::PrefsStore* store) { s_pStore = store; }

void GameGlobals::ResetToProcessStart() {
    m_iGameStateFlags_01 = 0;
    m_iAchievementStateFlags_01 = 0;
    s_vRoomTransitionTo = {};
    s_vRoomTransitionFrom = {};
    s_fVOL_Master = Types::s_fVOL_MaxAttenuation;
    s_fVOL_SFX = Types::s_fVOL_MaxAttenuation;
    s_fVOL_Music = Types::s_fVOL_DefaultMusic;
    s_fTouchControlOpacity = Types::s_fDefaultTouchControlOpactiy;
    s_bJoystickStaticSetting = Types::s_bDefaultJoystickStaticSetting;
    s_bLeftHandModeSetting = Types::s_bDefaultLeftHandModeSetting;
    s_bBatterySaverModeSetting = Types::s_bDefaultBatterySaverModeSetting;
    s_bBloomSetting = Types::s_bDefaultBloomSetting;
    if (s_pResetMoreSettings) s_pResetMoreSettings();
    s_fUI_SliderMaster = s_fUI_SliderMusic = s_fUI_SliderSFX = 1.0f;
    s_iBrakkusCurrentScore = s_iQuellanCurrentScore = 0;
    s_iBrakkusPrevGameScore = s_iQuellanPrevGameScore = 0;
    s_bBrakkusHighScoreEntryThisGo = s_bQUellanHighScoreEntryThisGo = false;
    s_aBrakkusHighScores = {};
    s_aQuellanHighScores = {};
}

// ---- high scores -------------------------------------------------------------------------------

GameGlobals::HighScoreTable GameGlobals::DefaultHighScoreTable() {
    HighScoreTable table;
    for (size_t k = 0; k < table.size(); ++k) table[k] = {100000u * (k + 1), std::string(s_aDefaultInitials[k])};
    return table;
}

void GameGlobals::LoadHighScores_Local() {
    eng::PrefsStore& store = Store();
    if (!AnyTableKeyStored(store)) {
        s_aBrakkusHighScores = DefaultHighScoreTable();
        s_aQuellanHighScores = DefaultHighScoreTable();
        SavePersistentScores();
        return;
    }
    PrefsRepair prefs(store);
    LoadTable(prefs, s_aBrakkusHighScores, s_sKEY_BrakkusScoreName, s_sKEY_BrakkusScore);
    LoadTable(prefs, s_aQuellanHighScores, s_sKEY_QuellanScoreName, s_sKEY_QuellanScore);
    prefs.Finish("high-score");
    const bool bSortedB = SortIfNeeded(s_aBrakkusHighScores, s_sKEY_BrakkusScore);
    const bool bSortedA = SortIfNeeded(s_aQuellanHighScores, s_sKEY_QuellanScore);
    if (bSortedB || bSortedA) SavePersistentScores();
}

void GameGlobals::SavePersistentScores() {
    eng::PrefsStore& store = Store();
    WriteTable(store, s_aBrakkusHighScores, s_sKEY_BrakkusScoreName);
    WriteTable(store, s_aQuellanHighScores, s_sKEY_QuellanScoreName);
    WriteScores(store, s_aBrakkusHighScores, s_sKEY_BrakkusScore);
    WriteScores(store, s_aQuellanHighScores, s_sKEY_QuellanScore);
    SaveIfOpen(store);
}

void GameGlobals::CheckQuellanHighScore(uint64_t iNewScore) {
    CheckHighScore(iNewScore, s_iQuellanCurrentScore, s_iQuellanPrevGameScore, s_bQUellanHighScoreEntryThisGo,
                   s_aQuellanHighScores);
}

void GameGlobals::CheckBrakkusHighScore(uint64_t iNewScore) {
    CheckHighScore(iNewScore, s_iBrakkusCurrentScore, s_iBrakkusPrevGameScore, s_bBrakkusHighScoreEntryThisGo,
                   s_aBrakkusHighScores);
}

void GameGlobals::SaveQuellanScore(std::string_view sName) {
    SaveScore(sName, s_iQuellanCurrentScore, s_aQuellanHighScores, false);
}

void GameGlobals::SaveBrakkusScore(std::string_view sName) {
    SaveScore(sName, s_iBrakkusCurrentScore, s_aBrakkusHighScores, true);
}

int GameGlobals::InsertHighScore(HighScoreTable& table, uint64_t iScore, std::string_view sName) {
    if (!(iScore > table[0]._iScore)) return -1;
    // From the top down to the first entry the new score reaches: an equal entry goes below it.
    int i = static_cast<int>(table.size()) - 1;
    while (i > 0 && iScore < table[static_cast<size_t>(i)]._iScore) --i;
    for (int j = 0; j < i; ++j) table[static_cast<size_t>(j)] = std::move(table[static_cast<size_t>(j + 1)]);
    table[static_cast<size_t>(i)] = {iScore, std::string(sName)};
    return i;
}

// ---- settings and volumes ----------------------------------------------------------------------

void GameGlobals::LoadSettingsPlayerPrefs() {
    PrefsRepair prefs(Store());
    s_fTouchControlOpacity =
        prefs.ReadFloat(Types::s_sOpacity_Message_Command, 0.0f, 1.0f, Types::s_fDefaultTouchControlOpactiy);
    s_bLeftHandModeSetting =
        prefs.ReadBool(Types::s_sLeft_Hand_Mode_Message_Command, Types::s_bDefaultLeftHandModeSetting);
    s_bBatterySaverModeSetting =
        prefs.ReadBool(Types::s_sBattery_Saver_Mode_PlayerPrefs_Key, Types::s_bDefaultBatterySaverModeSetting);
    s_bBloomSetting = prefs.ReadBool(Types::s_sBloom_Setting_PlayerPrefs_Key, Types::s_bDefaultBloomSetting);
    s_bJoystickStaticSetting =
        prefs.ReadBool(Types::s_sJoystick_Static_Message_Command, Types::s_bDefaultJoystickStaticSetting);
    if (s_pLoadMoreSettings) s_pLoadMoreSettings(prefs);
    prefs.Finish("settings");
}

bool GameGlobals::LoadVolumePrefs() {
    PrefsRepair prefs(Store());
    // The volumes were stored once any of their keys is there; a first run has none. Then a
    // lost attenuation is put back at its default and named, and the others still read.
    const std::string_view keys[] = {s_sKEY_MasterVol,       s_sKEY_MusicVol,       s_sKEY_SFXVol,
                                     s_sKEY_MasterVolSlider, s_sKEY_MusicVolSlider, s_sKEY_SFXVolSlider};
    if (std::none_of(std::begin(keys), std::end(keys), [&](std::string_view k) { return prefs.HasKey(k); }))
        return false;
    prefs.RestoreIfAbsent(s_sKEY_MasterVol, Types::s_fVOL_MaxAttenuation);
    prefs.RestoreIfAbsent(s_sKEY_MusicVol, Types::s_fVOL_DefaultMusic);
    prefs.RestoreIfAbsent(s_sKEY_SFXVol, Types::s_fVOL_MaxAttenuation);
    constexpr float lo = s_fVOL_StoredMinAttenuation, hi = Types::s_fVOL_MaxAttenuation;
    s_fVOL_Master = prefs.ReadFloat(s_sKEY_MasterVol, lo, hi, Types::s_fVOL_MaxAttenuation);
    s_fVOL_Music = prefs.ReadFloat(s_sKEY_MusicVol, lo, hi, Types::s_fVOL_DefaultMusic);
    s_fVOL_SFX = prefs.ReadFloat(s_sKEY_SFXVol, lo, hi, Types::s_fVOL_MaxAttenuation);
    s_fUI_SliderMaster = prefs.ReadFloat(s_sKEY_MasterVolSlider, 0.0f, 1.0f, 1.0f);
    s_fUI_SliderMusic = prefs.ReadFloat(s_sKEY_MusicVolSlider, 0.0f, 1.0f, 1.0f);
    s_fUI_SliderSFX = prefs.ReadFloat(s_sKEY_SFXVolSlider, 0.0f, 1.0f, 1.0f);
    prefs.Finish("volume");
    return true;
}

// ---- game events and achievements --------------------------------------------------------------

void GameGlobals::SetDefaults() {
    m_iGameStateFlags_01 = 0;
    eng::PrefsStore& store = Store();
    if (store.HasKey(s_sKEY_Achievements)) {
        // Bits 0..31 are stored as a 32-bit integer; an unsigned reading of the same bits is
        // accepted too. Only the low 32 bits ever mean anything.
        PrefsRepair prefs(store);
        const int64_t stored = prefs.ReadInt(s_sKEY_Achievements, std::numeric_limits<int32_t>::min(),
                                             std::numeric_limits<uint32_t>::max(), 0);
        prefs.Finish("achievement");
        m_iAchievementStateFlags_01 = static_cast<uint32_t>(stored);
    } else {
        m_iAchievementStateFlags_01 = 0;
        store.SetInt(s_sKEY_Achievements, 0);
        SaveIfOpen(store);
    }
    SetGameEvent(Types::s_iGE_IntroShown);
}

void GameGlobals::SetAchievement(EAchievementIdentifier iID) {
    m_iAchievementStateFlags_01 |= AchievementBit(iID);
    eng::PrefsStore& store = Store();
    store.SetInt(s_sKEY_Achievements, static_cast<int32_t>(static_cast<uint32_t>(m_iAchievementStateFlags_01)));
    SaveIfOpen(store);
}

bool GameGlobals::TestAchievement(EAchievementIdentifier iID) {
    return (m_iAchievementStateFlags_01 & AchievementBit(iID)) != 0;
}

void GameGlobals::ClearAchievement(EAchievementIdentifier iID) { m_iAchievementStateFlags_01 &= ~AchievementBit(iID); }

bool GameGlobals::UnlockAchievementOnce(EAchievementIdentifier iID) {
    if (GameGlobals::s_bWatchingBestRun || TestAchievement(iID)) return false;  // a watched run earns nothing
    SetAchievement(iID);
    return true;
}
