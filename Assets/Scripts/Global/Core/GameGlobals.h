#pragma once
// The process-wide record of the game: settings, volumes and slider positions, the current and
// previous scores of each game, the high-score entry flags, both ten-entry high-score tables,
// and the game-event and achievement words. A static record: never instantiated.
//
// Stored in the preferences store (eng::PrefsStore::Global(), or the store given to UseStore):
//   "QUELSCORE0".."QUELSCORE9", "QUELSCORENAME0".."QUELSCORENAME9"   game A's table
//   "BRAKSCORE0".."BRAKSCORE9", "BRAKSCORENAME0".."BRAKSCORENAME9"   game B's table
//   "Achievements"                                                   the achievement word
//   the five settings keys and the six volume keys (Types, GameGlobals::s_sKEY_...)
//
// Tables are in ascending order: entry 0 holds the lowest score, entry 9 the best.
//
// Scores above the 32-bit range: the score keys have always held 32-bit signed integers, and
// every score that fits is still written and read exactly that way. The store keeps 64-bit
// integers, so a larger score (up to the ten-digit cap, Types::s_iPLAYER_MaxScore) is written
// whole in the same key rather than as its low 32 bits: it reads back unchanged and can never
// show up as a negative or wrapped number. Reading clamps every score to 0..the cap, so a
// negative or oversized value in a damaged file reads as the nearest valid score.
//
// Bad stored values (wrong type, out of range, initials that are not three letters) are
// repaired as they load; one warning names the repaired keys (see PrefsRepair).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/Core/Math.h"
#include "Global/Core/Types.h"

namespace eng {
class PrefsStore;
}
class PrefsRepair;

class GameGlobals {
public:
    GameGlobals() = delete;

    static constexpr size_t s_iHighScoreTableSize = 10;
    using HighScoreTable = std::array<SHighScore, s_iHighScoreTableSize>;

    // Preferences keys of the tables (entry index appended) and of the achievement word.
    static constexpr std::string_view s_sKEY_QuellanScore = "QUELSCORE";
    static constexpr std::string_view s_sKEY_QuellanScoreName = "QUELSCORENAME";
    static constexpr std::string_view s_sKEY_BrakkusScore = "BRAKSCORE";
    static constexpr std::string_view s_sKEY_BrakkusScoreName = "BRAKSCORENAME";
    static constexpr std::string_view s_sKEY_Achievements = "Achievements";
    // Volume keys: attenuations in dB and slider positions 0..1.
    static constexpr std::string_view s_sKEY_MasterVol = "MasterVol";
    static constexpr std::string_view s_sKEY_MusicVol = "MasterMus";
    static constexpr std::string_view s_sKEY_SFXVol = "MasterSfx";
    static constexpr std::string_view s_sKEY_MasterVolSlider = "MasterVolSlider";
    static constexpr std::string_view s_sKEY_MusicVolSlider = "MasterMusSlider";
    static constexpr std::string_view s_sKEY_SFXVolSlider = "MasterSfxSlider";
    /// Stored attenuations are kept within this range when read.
    static constexpr float s_fVOL_StoredMinAttenuation = -80.0f;

    /// Default table entry k: score 100000 x (k + 1) with these initials.
    static constexpr std::array<std::string_view, s_iHighScoreTableSize> s_aDefaultInitials = {
        "ZUB", "KOR", "VEX", "NIB", "ORB", "JAX", "QIX", "RAD", "HEX", "ACE"};

    // ---- the record ---------------------------------------------------------------------------
    inline static uint64_t m_iGameStateFlags_01 = 0;         // game-event word, this game only
    inline static uint64_t m_iAchievementStateFlags_01 = 0;  // achievement word, bit n = id n
    inline static eng::Vec3 s_vRoomTransitionTo{};
    inline static eng::Vec3 s_vRoomTransitionFrom{};
    inline static float s_fVOL_Master = Types::s_fVOL_MaxAttenuation;
    inline static float s_fVOL_SFX = Types::s_fVOL_MaxAttenuation;
    inline static float s_fVOL_Music = Types::s_fVOL_DefaultMusic;
    inline static float s_fTouchControlOpacity = Types::s_fDefaultTouchControlOpactiy;
    inline static bool s_bJoystickStaticSetting = Types::s_bDefaultJoystickStaticSetting;
    inline static bool s_bLeftHandModeSetting = Types::s_bDefaultLeftHandModeSetting;
    inline static bool s_bBatterySaverModeSetting = Types::s_bDefaultBatterySaverModeSetting;
    inline static bool s_bBloomSetting = Types::s_bDefaultBloomSetting;
    inline static float s_fUI_SliderMaster = 1.0f;
    inline static float s_fUI_SliderMusic = 1.0f;
    inline static float s_fUI_SliderSFX = 1.0f;
    inline static uint64_t s_iBrakkusCurrentScore = 0;
    inline static uint64_t s_iQuellanCurrentScore = 0;
    inline static uint64_t s_iBrakkusPrevGameScore = 0;
    inline static uint64_t s_iQuellanPrevGameScore = 0;
    inline static bool s_bBrakkusHighScoreEntryThisGo = false;
    /// A stored best run is being watched: its game keeps nothing (no table entry, no
    /// achievement, no recording of its own). Set by the watcher.
    inline static bool s_bWatchingBestRun = false;
    inline static bool s_bQUellanHighScoreEntryThisGo = false;
    inline static HighScoreTable s_aBrakkusHighScores{};
    inline static HighScoreTable s_aQuellanHighScores{};

    // ---- high scores --------------------------------------------------------------------------
    /// Start-up: loads both tables, or on the first run (none of the 40 keys) writes the
    /// default tables. Bad values are repaired, a lost key takes its default (initials of
    /// the default table, score 0), and a table out of order is sorted back.
    static void LoadHighScores_Local();
    /// Writes all 40 table keys and saves the store.
    static void SavePersistentScores();
    /// End of a game: previous := current, current := iNewScore, and the entry flag is set when
    /// the score beats the table's lowest entry (an equal score does not qualify).
    static void CheckQuellanHighScore(uint64_t iNewScore);
    static void CheckBrakkusHighScore(uint64_t iNewScore);
    /// After initials entry: inserts the current score with sName and saves. Initials that are
    /// not three letters of Types::s_sHS_English are made valid first.
    static void SaveQuellanScore(std::string_view sName);
    static void SaveBrakkusScore(std::string_view sName);
    /// The table as it is after a game start: ten entries 100000..1000000.
    static HighScoreTable DefaultHighScoreTable();
    /// Places (iScore, sName) in an ascending table: above every entry it equals, entry 0
    /// dropping out. Returns the new entry's index, or -1 (table unchanged) when the score does
    /// not beat entry 0.
    static int InsertHighScore(HighScoreTable& table, uint64_t iScore, std::string_view sName);

    // ---- settings and volumes -----------------------------------------------------------------
    /// Reads the five settings keys; an absent key gives the setting's default.
    static void LoadSettingsPlayerPrefs();
    /// Reads the volume keys into the volume and slider fields. Returns false, reading
    /// nothing, on a first run (no volume key stored). Otherwise the attenuations are each kept
    /// within -80 .. -0.5 dB (a lost one is stored again at its default) and the sliders default
    /// to 1 and stay within 0..1.
    static bool LoadVolumePrefs();

    // ---- game events and achievements ---------------------------------------------------------
    /// Start of every game: clears the game-event word, loads the achievement word from
    /// "Achievements" (storing 0 when absent) and sets s_iGE_IntroShown.
    static void SetDefaults();
    static void SetGameEvent(uint64_t iFlag) { m_iGameStateFlags_01 |= iFlag; }
    /// True when any bit of iFlag is set.
    static bool TestGameEvent(uint64_t iFlag) { return (m_iGameStateFlags_01 & iFlag) != 0; }
    static void ClearGameEvent(uint64_t iFlag) { m_iGameStateFlags_01 &= ~iFlag; }
    /// Sets bit (id mod 64) and stores bits 0..31 of the word under "Achievements".
    static void SetAchievement(EAchievementIdentifier iID);
    static bool TestAchievement(EAchievementIdentifier iID);
    /// Clears the bit in memory only; the next game start brings it back from the store.
    static void ClearAchievement(EAchievementIdentifier iID);
    /// The unlock rule behind GameMode.AchievementUnlocked: false when the achievement is
    /// already set (nothing stored, nothing to show); otherwise sets and stores it and returns
    /// true, and the caller shows its icon.
    static bool UnlockAchievementOnce(EAchievementIdentifier iID);

    // ---- where it is stored -------------------------------------------------------------------
    /// The store every operation above uses: eng::PrefsStore::Global() unless another was set.
    static eng::PrefsStore& Store();
    /// Tests point the record at their own store; nullptr goes back to the global one.
    static void UseStore(eng::PrefsStore* store);
    /// Puts every field back to its value at process start (tests).
    static void ResetToProcessStart();

    // ---- what others keep beside the record ---------------------------------------------------
    /// Settings kept by another part of the game (the comfort settings) join the settings
    /// load and the reset to process start through these; that part sets them as the program
    /// starts. Null: nothing more to load or reset.
    inline static void (*s_pLoadMoreSettings)(PrefsRepair& prefs) = nullptr;
    inline static void (*s_pResetMoreSettings)() = nullptr;
    /// Told that a saved score went into row iRow of its table (the best-run replays follow
    /// their rows); set as the program starts. Null: nobody listens.
    inline static void (*s_pScoreEnteredTable)(bool bBrakkus, int iRow) = nullptr;
};
