#pragma once
// The one place every sound of both games goes through. Game code never holds a clip: it names a
// sound by its EGameSFX id (and, when the sound has a place in the world, that place), and the
// manager turns the id into its clip and plays it on the next of 32 pooled effect players.
//
//  - The pool is a strict round robin: the 33rd request cuts off the player of the 1st.
//  - Each id starts at most once per frame (NextFrame, called by the game instance once a
//    frame, forgets what played), so a burst of hits or explosions costs one player, not ten.
//  - One looping music player, faded by a per-frame routine on either clock, and one jingle
//    player beside it in the same group (so the music volume and mute apply to both).
//  - The three volumes live in the engine mixer as "VOL_Master", "VOL_Music" and "VOL_SFX" (dB),
//    in GameGlobals, and in the preferences store.
//
// Until LoadUserPrefs has run (game instance start-up) every sound request is dropped silently.
// Steady play allocates nothing: the players, their objects and the per-frame list are made
// when the component is created.
#include <array>
#include <cstdint>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioFields.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Core/Math.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Global/Core/Types.h"

/// Every sound effect of both games. Scene data names them in sound-id fields (older files give
/// the number, so the numbering stays).
enum class EGameSFX : int32_t {
    _SFX_PLAYER_BULLET_WEAK = 0,
    _SFX_PLAYER_BULLET_MID = 1,
    _SFX_IMPACT_BULLET_WEAK = 2,
    _SFX_IMPACT_BULLET_MID = 3,
    _SFX_IMPACT_BULLET_LARGE = 4,  // has no clip
    _SFX_EXPLOSION_NPC_SMALL = 5,
    _SFX_EXPLOSION_NPC_MED = 6,
    _SFX_NPC_GUNFIRE1 = 7,
    _SFX_NPC_LASERFIRE1 = 8,
    _SFX_IMPACT_LASER = 9,
    _SFX_COLLECT_MULTIPLIER = 10,
    _SFX_COLLECT_POWERUP = 11,
    _UI_BUTTON_CLICKED = 12,
    _UI_BUTTON_SELECTED = 13,
    _SFX_MINE_WINDUP_LARGE = 14,
    _SFX_MINE_WINDUP_SMALL = 15,
    _SFX_MISSLE_TAKEOFF = 16,
    _SFX_COLLECT_POINTS = 17,
    _SFX_EXPLOSION_SPIKE = 18,
    _SFX_MISC_ROOM_TRANSITION = 19,
    _SFX_NPC_BOUNCE_LOW = 20,
    _SFX_PLAYER_BULLET_LASER = 21,
    _SFX_DOOR_SLIDE_DOWN = 22,
    _SFX_DOOR_SLIDE_UP = 23,
    _SFX_DOOR_SHUT = 24,
    _SFX_SWITCH_FLIP = 25,
    _SFX_SWITCH_FLOP = 26,
    _SFX_FLOATING_LASER_WARMUP = 27,
    _SFX_FLOATING_LASER_BEAM = 28,
    _SFX_PLAYER_RESTART_BRAKKUS = 29,
    _SFX_PLAYER_EXTRA_LIFE = 30,
    _SFX_ENFORCER_ELECTRODE = 31,
    _SFX_PLAYER_POWERUP_MISSED = 32,
    _SFX_CRUISE_MISSILE = 33,
    _SFX_FLOATING_LASER_LEVEL_WARNING = 34,
    _SFX_ZENTRAK_WARN = 35,
    _SFX_ZENTRAK_COMPLETE = 36,
    _SFX_SWITCH_TOGGLED = 37,
};
constexpr auto EnumNamesOf(EGameSFX) {
    return eng::EnumNames(
        "_SFX_PLAYER_BULLET_WEAK", "_SFX_PLAYER_BULLET_MID", "_SFX_IMPACT_BULLET_WEAK", "_SFX_IMPACT_BULLET_MID",
        "_SFX_IMPACT_BULLET_LARGE", "_SFX_EXPLOSION_NPC_SMALL", "_SFX_EXPLOSION_NPC_MED", "_SFX_NPC_GUNFIRE1",
        "_SFX_NPC_LASERFIRE1", "_SFX_IMPACT_LASER", "_SFX_COLLECT_MULTIPLIER", "_SFX_COLLECT_POWERUP",
        "_UI_BUTTON_CLICKED", "_UI_BUTTON_SELECTED", "_SFX_MINE_WINDUP_LARGE", "_SFX_MINE_WINDUP_SMALL",
        "_SFX_MISSLE_TAKEOFF", "_SFX_COLLECT_POINTS", "_SFX_EXPLOSION_SPIKE", "_SFX_MISC_ROOM_TRANSITION",
        "_SFX_NPC_BOUNCE_LOW", "_SFX_PLAYER_BULLET_LASER", "_SFX_DOOR_SLIDE_DOWN", "_SFX_DOOR_SLIDE_UP",
        "_SFX_DOOR_SHUT", "_SFX_SWITCH_FLIP", "_SFX_SWITCH_FLOP", "_SFX_FLOATING_LASER_WARMUP",
        "_SFX_FLOATING_LASER_BEAM", "_SFX_PLAYER_RESTART_BRAKKUS", "_SFX_PLAYER_EXTRA_LIFE", "_SFX_ENFORCER_ELECTRODE",
        "_SFX_PLAYER_POWERUP_MISSED", "_SFX_CRUISE_MISSILE", "_SFX_FLOATING_LASER_LEVEL_WARNING", "_SFX_ZENTRAK_WARN",
        "_SFX_ZENTRAK_COMPLETE", "_SFX_SWITCH_TOGGLED");
}

/// The looping music tracks: the front end's, and one for each game's play.
enum class EGameMusic : int32_t {
    _QUELLAN_MAIN_MENU = 0,
    _QUELLAN_INGAME = 1,
    _BRAKKUS_INGAME = 2,
};

/// The short tunes that play once, on their own player in the music group.
enum class EGameJingle : int32_t {
    _GAME_OVER = 0,
    _NEW_HIGH_SCORE = 1,  // a score went into a table
};

class GameAudioManager : public eng::Component {
public:
    /// Number of EGameSFX ids (0.._SFX_SWITCH_TOGGLED).
    static constexpr int s_iNumSFX = 38;
    /// What "VOL_Music" / "VOL_SFX" are set to while muted.
    static constexpr float s_fVOL_Muted = -80.0f;

    GameAudioManager();

    // ---- scene fields ---------------------------------------------------------------------------
    eng::AudioGroup m_SFX = eng::AudioGroup::SFX;      // output group of every pooled player
    eng::AudioGroup m_Music = eng::AudioGroup::Music;  // output group of the music player
    /// The mixer that carries the three volume parameters: the running AudioSystem's, taken when
    /// the component is created; null when no audio system runs (then the volume operations do
    /// nothing and LoadUserPrefs leaves mixer and preferences alone).
    eng::AudioMixer* m_Master = nullptr;

    // One clip per sound id (see ClipFor); _SFX_IMPACT_BULLET_LARGE has none.
    eng::AudioClipRef m_acPlayerBulletWeak, m_acPlayerBulletMid;
    eng::AudioClipRef m_acBulletImpactWeak, m_acBulletImpactMid;
    eng::AudioClipRef m_acExplosionNPCSmall, m_acExplosionNPCMed;
    eng::AudioClipRef m_acGunEmplacement1, m_acLaserFire1, m_acLaserImpact1;
    eng::AudioClipRef m_acCollectMultiplier, m_acCollectPowerup;
    eng::AudioClipRef m_acUI_ButtonClicked, m_acUI_ButtonSelect;
    eng::AudioClipRef m_acMineWinupLarge, m_acMineWinupSmall;
    eng::AudioClipRef m_acMissileTakeOff, m_acCollectPoints, m_acExplosionSpike;
    eng::AudioClipRef m_acRoomTransition, m_acNPC_BounceLow, m_acPlayerBulletLaser;
    eng::AudioClipRef m_acSFX_DoorSlideDown, m_acSFX_DoorSlideUp, m_acSFX_DoorShut;
    eng::AudioClipRef m_acSFX_SwitchFlip, m_acSFX_SwitchFlop;
    eng::AudioClipRef m_acFloatingLaserWarmUp, m_acFloatingLaserBeam;
    eng::AudioClipRef m_acSFX_PlayerRestartBrakkus, m_acExtraLife, m_acEnforcerElectrode;
    eng::AudioClipRef m_acPowerUpLost, m_acCruiseMissile, m_acFloatingLaserLevelWarn;
    eng::AudioClipRef m_acSFX_ZentrakWarn, m_acSFX_ZentrakComplete, m_acSFX_SwitchToggled;
    // The music tracks and the jingles.
    eng::AudioClipRef m_acQuellanMusic_MainMenu, m_acQuellanMusic_InGame, m_acBrakkusMusic_InGame;
    eng::AudioClipRef m_acJingle_GameOver, m_acJingle_NewHighScore;

    // ---- built when created ---------------------------------------------------------------------
    std::array<eng::Ref<eng::GameObject>, Types::s_iPoolSize_AudioSFX> m_aSFXAudioPool;
    eng::Ref<eng::GameObject> m_goMusic;
    eng::Ref<eng::AudioSource> m_gcActiveMusicAudioSource;
    eng::Ref<eng::GameObject> m_goJingle;
    eng::Ref<eng::AudioSource> m_gcJingleAudioSource;
    int m_iSFXAudioPoolIndex = 0;
    std::vector<EGameSFX> m_aEffectList;  // ids started this frame
    bool m_bCanFadeMusic = false;         // cleared to abort a running fade
    bool m_bIsSetup = false;              // set by LoadUserPrefs; until then requests are dropped

    // ---- sound effects --------------------------------------------------------------------------
    /// Plays the sound at the current room's origin (z = 0).
    void PlayAudio(EGameSFX iSFX);
    /// Plays the sound at vPos on the next pooled player, unless the manager is not set up yet or
    /// the id already started this frame.
    void PlayAudioAtLocation(eng::Vec3 vPos, EGameSFX iSFX);
    /// Forgets which ids started: each id may start once more. Once per frame, from the game
    /// instance.
    void NextFrame();

    // ---- music ----------------------------------------------------------------------------------
    /// Selects the track (an unknown value keeps the current clip), sets the music player's
    /// volume to 1 and starts it from the beginning.
    void PlayMusic(EGameMusic iTrackIndex);
    void StopMusic();
    void PauseMusic();
    void UnPauseMusic();
    /// Starts a fade of the music player to silence over fTime seconds of the UI clock
    /// (bUseUITimer) or the game clock, then stops it. The first step runs now, then one a frame.
    /// Returns the world routine's id (0 when the fade finished at once).
    uint64_t FadeMusicOut(float fTime, bool bUseUITimer);
    /// FadeMusicOut(4.5, true): the fade of the game-over and completion screens.
    void FadeMusicOutForGameOver();
    /// Aborts any running fade (it makes one more step, then ends) and stops the music now.
    void FadeMusicOutInstant();

    /// The front end's track, faded in over fFadeIn seconds of the UI clock, unless it already
    /// plays: splash, game select, menus, settings and tables hear one unbroken track. Fades
    /// still running from before end without touching it.
    void PlayFrontEndMusic(float fFadeIn = s_fFrontEndFadeInSeconds);
    /// Plays the jingle once on the jingle player (cutting off the one before). Music still
    /// sounding makes way: it fades out within s_fJingleDuckSeconds.
    void PlayJingle(EGameJingle iJingle);
    /// The track the music player holds while it plays (not paused or stopped), else none.
    const eng::AudioClip* SoundingMusic() const;
    eng::AudioSource* JinglePlayer() const { return m_gcJingleAudioSource.Get(); }

    static constexpr float s_fFrontEndFadeInSeconds = 1.0f;
    /// Shorter than the menu's own fade-out, so the track is silent before the level loads.
    static constexpr float s_fFrontEndFadeOutSeconds = 0.5f;
    static constexpr float s_fJingleDuckSeconds = 0.5f;

    // ---- volumes --------------------------------------------------------------------------------
    /// true: the group's parameter goes to -80 dB; false: back to its stored attenuation. The
    /// stored attenuations and preferences are not touched.
    void MuteMusic(bool bState);
    void MuteSFX(bool bState);
    /// Slider position 0..1 -> attenuation (SliderToAttenuation), applied to the mixer and kept
    /// in GameGlobals and in the preferences store together with the slider position.
    void SetMasterVol(float fVal);
    void SetMusicVol(float fVal);
    void SetSFXVol(float fVal);
    /// Start-up: reads the stored volumes (or, on a first run, stores the current ones), applies
    /// them to the mixer and marks the manager set up.
    void LoadUserPrefs();

    /// The volume curve: sine ease-in-out of (1 - s) scaled to -35.5 .. -0.5 dB, with anything
    /// at or below -35 dB turned fully off (-77 dB).
    static float SliderToAttenuation(float fSlider);

    // ---- lookups --------------------------------------------------------------------------------
    /// The clip field of a sound id; null for _SFX_IMPACT_BULLET_LARGE and ids outside the table.
    const eng::AudioClipRef* ClipFor(EGameSFX iSFX) const;
    /// The pooled player at index i (0..31), or null.
    eng::AudioSource* PoolPlayer(int i) const;
    eng::AudioSource* MusicPlayer() const { return m_gcActiveMusicAudioSource.Get(); }

    /// The manager of this run: the last one created and still alive, or null. The sound
    /// trigger components find it here.
    static GameAudioManager* Current();

    /// Where PlayAudio places its sounds (tests stand in here). By default the game context's
    /// room: the world origin until the first game start. nullptr restores the default.
    using RoomOriginSource = eng::Vec2 (*)();
    static void SetRoomOriginSource(RoomOriginSource source);

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(eng::Fields<GameAudioManager>& f);

private:
    void BuildSFXPool();
    void BuildMusicPlayer();
    void BuildJinglePlayer();
    /// The clip of a track, or null for a value outside EGameMusic.
    const eng::AudioClip* TrackClip(EGameMusic iTrackIndex) const;
    /// One step of a fade-in; false once it has ended (full volume, or a fade-out took over).
    bool FadeMusicInStep(float fTime);
    /// m_Master when the audio system it came from still runs, else null.
    eng::AudioMixer* Mixer() const;
    /// One step of a fade; false once the fade has ended (music stopped).
    bool FadeMusicStep(float fTime, bool bUseUITimer);
    /// Steps 1..5 of a slider change for one volume.
    void ApplySlider(float fVal, float& fSliderField, float& fVolField, const char* sParameter,
                     std::string_view sVolKey, std::string_view sSliderKey);

    std::array<const eng::AudioClipRef*, s_iNumSFX> m_aClipTable{};  // id -> clip field
    std::array<eng::Ref<eng::AudioSource>, Types::s_iPoolSize_AudioSFX> m_aSFXSources;
    uint64_t m_iMixerSystemSerial = 0;  // which AudioSystem m_Master belongs to
    // Bumped when a track starts afresh or a jingle takes over: fades begun before end
    // without touching the music.
    uint64_t m_iMusicFadeGeneration = 0;
    // A fade-out of the current generation runs (with two at once, until the first ends).
    bool m_bMusicFadingOut = false;
};
