#pragma once
// The comfort settings: how hard the camera shakes, whether full-screen flashes are softened,
// how strong the CRT look is, and whether the pad rumbles on hits and deaths. Each is kept here,
// stored under its own key, and applied through the renderer, the camera and the pad.
// A file written before these settings existed has none of the keys: every setting then reads
// as the game always looked and felt (full shake, no flash reduction, full CRT, no rumble).
#include <cstdint>
#include <string_view>

#include "Engine/Data/EnumNames.h"

class PrefsRepair;

enum class EScreenShake : int32_t { _OFF = 0, _HALF = 1, _FULL = 2 };
constexpr auto EnumNamesOf(EScreenShake) { return eng::EnumNames("_OFF", "_HALF", "_FULL"); }

enum class ECrtStrength : int32_t { _OFF = 0, _LIGHT = 1, _FULL = 2 };
constexpr auto EnumNamesOf(ECrtStrength) { return eng::EnumNames("_OFF", "_LIGHT", "_FULL"); }

class ComfortSettings {
public:
    ComfortSettings() = delete;

    static constexpr std::string_view s_sScreenShake_PlayerPrefs_Key = "ScreenShake";
    static constexpr std::string_view s_sFlashReduction_PlayerPrefs_Key = "FlashReduction";
    static constexpr std::string_view s_sCrtStrength_PlayerPrefs_Key = "CrtStrength";
    static constexpr std::string_view s_sRumble_PlayerPrefs_Key = "Rumble";

    static constexpr EScreenShake s_iDefaultScreenShake = EScreenShake::_FULL;
    static constexpr bool s_bDefaultFlashReduction = false;
    static constexpr ECrtStrength s_iDefaultCrtStrength = ECrtStrength::_FULL;
    static constexpr bool s_bDefaultRumble = false;

    inline static EScreenShake s_iScreenShake = s_iDefaultScreenShake;
    inline static bool s_bFlashReduction = s_bDefaultFlashReduction;
    inline static ECrtStrength s_iCrtStrength = s_iDefaultCrtStrength;
    inline static bool s_bRumble = s_bDefaultRumble;

    /// Share of the camera's shake movement that is shown: 0, 0.5 or 1.
    static float ShakeScale(EScreenShake e);
    /// Share of the CRT look's scanlines, grain, static and corners: 0, 0.5 or 1.
    static float CrtScale(ECrtStrength e);
    /// The words the settings rows show.
    static std::string_view ShakeName(EScreenShake e);
    static std::string_view CrtName(ECrtStrength e);

    /// Reads the four keys (a bad value is repaired by `prefs`, an absent one is its default).
    static void Load(PrefsRepair& prefs);
    static void ResetToDefaults();

    /// Each stores its value (and saves) and applies it at once.
    static void SetScreenShake(EScreenShake e);
    static void SetFlashReduction(bool bOn);
    static void SetCrtStrength(ECrtStrength e);
    static void SetRumble(bool bOn);
    /// Pushes the flash reduction and the CRT strength to the renderer (start-up, after Load).
    static void ApplyToRenderer();

    /// Rumble strengths and lengths: a hit is a short knock, a death a long heavy one.
    static constexpr float s_fRumbleHitStrength = 0.45f;
    static constexpr uint32_t s_iRumbleHitMs = 120;
    static constexpr float s_fRumbleDeathStrength = 1.0f;
    static constexpr uint32_t s_iRumbleDeathMs = 450;
    /// Rumbles the pads when the setting is on (a pad without a motor is left alone): a hit
    /// is a blast that shakes the camera by `fShake`, a death the player's.
    static void RumbleForHit(float fShake);
    static void RumbleForDeath();
    /// Rumbles asked for since the defaults were set (tests: no pad needed).
    inline static uint32_t s_iRumblesRequested = 0;
};
