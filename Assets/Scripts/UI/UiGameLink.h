#pragma once
// The screens' way out to the rest of the game: sounds, the running game's flag, the player's
// numbers for the HUD, unpausing, the on-screen controls, volumes, bloom and frame rate.
//
// Every screen goes through these calls instead of reaching for the game instance, the audio
// manager, the player or the touch controller itself, so the screens build, run and are
// tested on their own. Each call has a hook; an unset hook falls back to the default in
// UiGameLink.cpp (the one place that knows the game's other modules). Tests set hooks to
// watch and steer the screens, and ResetHooks() puts the defaults back.
#include <cstdint>
#include <functional>
#include <string_view>

#include "Engine/Core/Math.h"

/// The two sounds a screen plays.
enum class EUiSound : int32_t { _BUTTON_CLICKED = 0, _BUTTON_SELECTED = 1 };

/// What the HUD shows of the player.
struct SHudPlayerValues {
    bool _bHasPlayer = false;
    uint64_t _iScore = 0;
    uint32_t _iLives = 0;
    uint32_t _iMultiplier = 1;
};

class UiGameLink {
public:
    UiGameLink() = delete;

    struct Hooks {
        std::function<void(EUiSound)> playSound;
        std::function<bool()> isQuellan;
        std::function<void(bool)> setDismissHighScores;
        std::function<void()> exitToDesktop;
        std::function<SHudPlayerValues()> playerValues;
        std::function<uint32_t()> waveNumber;
        /// The name of the player's gun ("DOUBLE LASER"; static text), empty with no player.
        std::function<std::string_view()> weaponName;
        /// The ship in the picture's reference pixels (y down); false with no ship or camera.
        std::function<bool(eng::Vec2&)> shipOnScreen;
        std::function<void()> unPauseGame;
        /// True when the press that opened the pause screen is still the one down (the
        /// player's UI_Pause pressed this frame, or held with no pointer release this frame).
        std::function<bool()> pausePressStillDown;
        std::function<void(bool)> setOnScreenControlsEnabled;
        /// Settings open (true) / closed (false): the touch sticks preview the settings.
        std::function<void(bool)> setTouchSettingsPreview;
        std::function<void(float)> setMasterVol, setMusicVol, setSFXVol;  // slider 0..1
        std::function<void(bool)> muteMusic, muteSFX;
        std::function<void(bool)> setBloom;
        std::function<void(bool)> setBatterySaver;  // on: 30 fps, no vsync; off: 60 fps, vsync
        std::function<void(bool)> setCursorVisible;
    };

    /// The hooks in use; set any of them (tests, the game instance).
    static Hooks& Get();
    /// Back to the defaults.
    static void ResetHooks();

    static void PlaySound(EUiSound eSound);
    static void PlayButtonClicked() { PlaySound(EUiSound::_BUTTON_CLICKED); }
    static void PlayButtonSelected() { PlaySound(EUiSound::_BUTTON_SELECTED); }
    static bool IsQuellan();
    static void SetDismissHighScores(bool bDismiss);
    static void ExitToDesktop();
    static SHudPlayerValues PlayerValues();
    static uint32_t WaveNumber();
    static std::string_view WeaponName();
    static bool ShipOnScreen(eng::Vec2& vPixels);
    static void UnPauseGame();
    static bool PausePressStillDown();
    static void SetOnScreenControlsEnabled(bool bEnabled);
    static void SetTouchSettingsPreview(bool bPreview);
    static void SetMasterVol(float fSlider);
    static void SetMusicVol(float fSlider);
    static void SetSFXVol(float fSlider);
    static void MuteMusic(bool bMute);
    static void MuteSFX(bool bMute);
    static void SetBloom(bool bOn);
    static void SetBatterySaver(bool bOn);
    static void SetCursorVisible(bool bVisible);
};
