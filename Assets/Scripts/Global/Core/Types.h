#pragma once
// Everything the game shares by name: constants, enumerations, plain records and the two room
// interfaces. Other classes name these instead of repeating literals.
//
// Units: distances in world units (1 unit = 100 pixels), durations in seconds of game time,
// angles in degrees, volumes in dB of mixer attenuation.
#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/Entity.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Data/EnumNames.h"
#include "Engine/Data/Template.h"

namespace eng {
struct Sprite;
}
class DoorwayCollision;  // a door panel (Game/DoorsTeleportsBarriers)

// Enumerations. Scene data names their values (EnumNamesOf, in value order); older files give
// the number, and tables index by it, so every member keeps an explicit value.

/// Where the player must be relative to a trigger for it to count (always combined with a
/// horizontal distance test).
enum class EPlayerTriggerArea : int32_t { _ABOVE = 0, _BELOW = 1, _ANY = 2 };
constexpr auto EnumNamesOf(EPlayerTriggerArea) { return eng::EnumNames("_ABOVE", "_BELOW", "_ANY"); }

/// Lifetime class of pixel-shatter particles; see Types::GetPixelShatterLifetime.
enum class EPixelShatterLife : int32_t { _SHORT = 0, _MEDIUM = 1, _LONG = 2 };
constexpr auto EnumNamesOf(EPixelShatterLife) { return eng::EnumNames("_SHORT", "_MEDIUM", "_LONG"); }

/// Camera shake by size of the event; see Types::GetCamShakeAmount.
enum class ECamShakeAmount : int32_t {
    _SMALL_ENEMY = 0,
    _MID_ENEMY = 1,
    _LARGE_ENEMY = 2,
    _PROJECTILE = 3,
    _EMPLACEMENT = 4,
};
constexpr auto EnumNamesOf(ECamShakeAmount) {
    return eng::EnumNames("_SMALL_ENEMY", "_MID_ENEMY", "_LARGE_ENEMY", "_PROJECTILE", "_EMPLACEMENT");
}

/// Orientation and travel direction of doorways, lasers and spawn points.
enum class EDirection : int32_t {
    _HORIZONTAL_L2R = 0,
    _HORIZONTAL_R2L = 1,
    _VERTICAL_U2D = 2,
    _VERTICAL_D2U = 3,
    _VERTICAL = 4,
    _HORIZONTAL = 5,
};
constexpr auto EnumNamesOf(EDirection) {
    return eng::EnumNames("_HORIZONTAL_L2R", "_HORIZONTAL_R2L", "_VERTICAL_U2D", "_VERTICAL_D2U", "_VERTICAL",
                          "_HORIZONTAL");
}

/// What a pick-up grants.
enum class EPlayerPickupAction : int32_t {
    _NOTHING = 0,
    _GIVE_SCORE = 1,
    _GIVE_MULTIPLIER = 2,
    _GIVE_POWERUP = 3,
    _GIVE_SCORE_AND_MULTIPLIER = 4,
    _GIVE_SCORE_AND_POWERUP = 5,
    _GIVE_LIFE = 6,
    _GAME_EVENT = 7,
    _GIVE_KEY = 8,
};
constexpr auto EnumNamesOf(EPlayerPickupAction) {
    return eng::EnumNames("_NOTHING", "_GIVE_SCORE", "_GIVE_MULTIPLIER", "_GIVE_POWERUP", "_GIVE_SCORE_AND_MULTIPLIER",
                          "_GIVE_SCORE_AND_POWERUP", "_GIVE_LIFE", "_GAME_EVENT", "_GIVE_KEY");
}

/// Whether a timed object is flashing its warning.
enum class EWarnState : int32_t { _IDLE = 0, _WARNINGPLAYER = 1 };
constexpr auto EnumNamesOf(EWarnState) { return eng::EnumNames("_IDLE", "_WARNINGPLAYER"); }

/// State of a door's collision block.
enum class EDoorwayCollisionState : int32_t { _IDLE_OPEN = 0, _IDLE_CLOSED = 1, _OPENING = 2, _CLOSING = 3 };
constexpr auto EnumNamesOf(EDoorwayCollisionState) {
    return eng::EnumNames("_IDLE_OPEN", "_IDLE_CLOSED", "_OPENING", "_CLOSING");
}

/// State of a one-time switch.
enum class ESWitchState : int32_t {
    _IDLE_INROOM_ACTIVE_FLIP = 0,
    _IDLE_INROOM_ACTIVE_FLOP = 1,
    _IDLE_EXROOM_ACTIVE_FLIP = 2,
    _IDLE_EXROOM_ACTIVE_FLOP = 3,
    _IDLE_INACTIVE = 4,
};
constexpr auto EnumNamesOf(ESWitchState) {
    return eng::EnumNames("_IDLE_INROOM_ACTIVE_FLIP", "_IDLE_INROOM_ACTIVE_FLOP", "_IDLE_EXROOM_ACTIVE_FLIP",
                          "_IDLE_EXROOM_ACTIVE_FLOP", "_IDLE_INACTIVE");
}

/// Two-frame flick animation state.
enum class EFlickFrameState : int32_t { _FLICK = 0, _REVERT = 1 };
constexpr auto EnumNamesOf(EFlickFrameState) { return eng::EnumNames("_FLICK", "_REVERT"); }

/// State of the high-score entry states.
enum class EHighScoreMenuState : int32_t {
    _IDLE_INACTIVE = 0,
    _ENTER_NEW_INITIAL1 = 1,
    _ENTER_NEW_INITIAL2 = 2,
    _ENTER_NEW_INITIAL3 = 3,
    _SHOW_TABLE = 4,
};
constexpr auto EnumNamesOf(EHighScoreMenuState) {
    return eng::EnumNames("_IDLE_INACTIVE", "_ENTER_NEW_INITIAL1", "_ENTER_NEW_INITIAL2", "_ENTER_NEW_INITIAL3",
                          "_SHOW_TABLE");
}

/// Shape of an easing curve over a step 0..1 (see Easing).
enum class EEasingType : int32_t { Step = 0, Linear = 1, Sine = 2, Quadratic = 3, Cubic = 4, Quartic = 5, Quintic = 6 };
constexpr auto EnumNamesOf(EEasingType) {
    return eng::EnumNames("Step", "Linear", "Sine", "Quadratic", "Cubic", "Quartic", "Quintic");
}

/// Which end of an easing curve is eased.
enum class EEasingEnds : int32_t { _In = 0, _InOut = 1, _Out = 2 };
constexpr auto EnumNamesOf(EEasingEnds) { return eng::EnumNames("_In", "_InOut", "_Out"); }

/// Play direction of a ping-pong sprite animation.
enum class EAnimDirection : int32_t { _FORWARD = 0, _BACKWARD = 1 };
constexpr auto EnumNamesOf(EAnimDirection) { return eng::EnumNames("_FORWARD", "_BACKWARD"); }

/// The twenty achievements; id n is bit n of the achievement word.
enum class EAchievementIdentifier : int32_t {
    _WelcomeToQuellan = 0,
    _WelcomeToBrakkus = 1,
    _MillionInQuellan = 2,
    _MillionInBrakkus = 3,
    _FullPowerQuellan = 4,
    _99MultQuellan = 5,
    _50MultBrakkus = 6,
    _Zub = 7,
    _GotTheKey = 8,
    _CompletedQuellan = 9,
    _10LevelsBrakkus = 10,
    _10LivesBrakkus = 11,
    _FirstDeath = 12,
    _SweetBangBang = 13,
    _YoullBeNeedingThat = 14,
    _NotOptional = 15,
    _PartyLike2084 = 16,
    _SmashTV = 17,
    _TotalCarnage = 18,
    _Llamatron = 19,
    _NumAchievements = 20,
};
constexpr auto EnumNamesOf(EAchievementIdentifier) {
    return eng::EnumNames("_WelcomeToQuellan", "_WelcomeToBrakkus", "_MillionInQuellan", "_MillionInBrakkus",
                          "_FullPowerQuellan", "_99MultQuellan", "_50MultBrakkus", "_Zub", "_GotTheKey",
                          "_CompletedQuellan", "_10LevelsBrakkus", "_10LivesBrakkus", "_FirstDeath", "_SweetBangBang",
                          "_YoullBeNeedingThat", "_NotOptional", "_PartyLike2084", "_SmashTV", "_TotalCarnage",
                          "_Llamatron");
}

// Records. Plain values; references to scene objects, templates, sprites and components are
// non-owning (the scene owns what they point to): objects and components through checked
// handles that read empty once the target is destroyed, templates by name, sprites as the
// asset library's pointers.

struct SHighScore {
    uint64_t _iScore = 0;
    std::string _sName;  // the three initials
    bool operator==(const SHighScore&) const = default;
};

struct SAchievementAssets {
    EAchievementIdentifier _iAchievementID = EAchievementIdentifier::_WelcomeToQuellan;
    const eng::Sprite* _gcSprite = nullptr;  // the achievement's picture
};

struct SAchievementInfo {
    SAchievementAssets _Assets;
    std::string _sAchievementTitle;
    std::string _sAcheivementDesc;
};

struct SEnemySpawnSet {
    eng::Prefab _goEnemyPrefab;
    eng::Prefab _goSpawnInEffect;
    eng::Prefab _goSpawnWarningEffect;
    eng::Prefab _goSpawnWarningEffectShort;
};

struct SBrakkusStaticObstacleComponent {
    eng::Prefab _goObjectPrefab;
    int32_t _iSpawnCount = 0;
};

struct SBrakkusEnemyComponent {
    SEnemySpawnSet _Enemy;
    int32_t _iSpawnCount = 0;
};

struct SDoorwayColliders {
    // Box trigger colliders of the four door edges (a side-wall doorway uses L and R, a top or
    // bottom one U and D). Held as plain components so this header needs no physics types.
    eng::Ref<eng::Component> _gcCollider_L;
    eng::Ref<eng::Component> _gcCollider_R;
    eng::Ref<eng::Component> _gcCollider_U;
    eng::Ref<eng::Component> _gcCollider_D;
    // The two door panels, one on each side of the wall.
    eng::Ref<DoorwayCollision> _gcDoorL;
    eng::Ref<DoorwayCollision> _gcDoorR;
};

struct SDoorwaySpawn {
    float _fSpawnOffset = 0.0f;  // distance from the doorway at which the player is placed
    EDirection _iDir = EDirection::_HORIZONTAL_L2R;
    eng::Ref<eng::GameObject> _goOpposingSpawn;  // the trigger on the other side of the wall
    eng::Ref<eng::GameObject> _goRoom;           // the room this side belongs to
};

struct SDevMenuDoorDetails {
    eng::Vec2 _vPos1;
    eng::Vec2 _vPos2;
    eng::Ref<eng::GameObject> _goRoom1;
    eng::Ref<eng::GameObject> _goRoom2;
};

/// Static holder of the shared constants; never instantiated.
class Types {
public:
    Types() = delete;

    // The shared enumerations and records, also reachable as Types::EDirection and so on.
    using EPlayerTriggerArea = ::EPlayerTriggerArea;
    using EPixelShatterLife = ::EPixelShatterLife;
    using ECamShakeAmount = ::ECamShakeAmount;
    using EDirection = ::EDirection;
    using EPlayerPickupAction = ::EPlayerPickupAction;
    using EWarnState = ::EWarnState;
    using EDoorwayCollisionState = ::EDoorwayCollisionState;
    using ESWitchState = ::ESWitchState;
    using EFlickFrameState = ::EFlickFrameState;
    using EHighScoreMenuState = ::EHighScoreMenuState;
    using EEasingType = ::EEasingType;
    using EEasingEnds = ::EEasingEnds;
    using EAnimDirection = ::EAnimDirection;
    using EAchievementIdentifier = ::EAchievementIdentifier;
    using SHighScore = ::SHighScore;
    using SAchievementAssets = ::SAchievementAssets;
    using SAchievementInfo = ::SAchievementInfo;
    using SEnemySpawnSet = ::SEnemySpawnSet;
    using SBrakkusStaticObstacleComponent = ::SBrakkusStaticObstacleComponent;
    using SBrakkusEnemyComponent = ::SBrakkusEnemyComponent;
    using SDoorwayColliders = ::SDoorwayColliders;
    using SDoorwaySpawn = ::SDoorwaySpawn;
    using SDevMenuDoorDetails = ::SDevMenuDoorDetails;

    // Names and scenes
    static constexpr std::string_view s_sGameName = "Quellan";
    static constexpr std::string_view s_sSCENE_QuellanLvl1 = "Lvl_Level1";
    static constexpr std::string_view s_sSCENE_Brakkus = "Lvl_Brakkus";
    static constexpr std::string_view s_sSCENE_MainMenu = "MainMenu";
    static constexpr std::string_view s_sSCENE_GameSelect = "GameSelect";  // declared; nothing loads it
    static constexpr std::string_view s_sRC_DefaultRoomController = "ROOM_SpawnRoom";
    static constexpr std::string_view s_sRC_LevelTwoRoomController = "ROOM_SpawnRoomLevel2";

    // Frame timing and audio
    static constexpr float s_fFixedDeltaTimeUpdate = 1.0f / 60.0f;
    static constexpr int32_t s_iPoolSize_AudioSFX = 32;
    static constexpr float s_fVOL_MaxAttenuation = -0.5f;
    static constexpr float s_fVOL_MinAttenuation = -77.0f;
    static constexpr float s_fVOL_DefaultMusic = -2.0f;

    // Settings: event names, preferences keys and defaults
    static constexpr std::string_view s_sOpacity_Message_Command = "OPACITY_CHANGED";
    static constexpr float s_fDefaultTouchControlOpactiy = 1.0f;
    static constexpr std::string_view s_sJoystick_Static_Message_Command = "JOYSTICK_STATIC_SETTING_CHANGED";
    static constexpr bool s_bDefaultJoystickStaticSetting = false;
    static constexpr std::string_view s_sLeft_Hand_Mode_Message_Command = "LEFT_HAND_MODE_SETTING_CHANGED";
    static constexpr bool s_bDefaultLeftHandModeSetting = false;
    static constexpr std::string_view s_sBattery_Saver_Mode_PlayerPrefs_Key = "BATTERY_SAVER_MODE_SETTING_CHANGED";
    static constexpr bool s_bDefaultBatterySaverModeSetting = false;
    static constexpr std::string_view s_sBloom_Setting_PlayerPrefs_Key = "BLOOM_SETTING_CHANGED";
    static constexpr bool s_bDefaultBloomSetting = true;

    // Player limits and scoring
    static constexpr int32_t s_iPLAYER_MaxLives = 99;
    static constexpr int32_t s_iPLAYER_MaxMultiplier = 99;
    static constexpr int32_t s_iPLAYER_MaxEnergy = 100;
    static constexpr int32_t s_iPLAYER_MaxDamage = 99;
    static constexpr int32_t s_iPLAYER_BulletPerMultiplier = 6;
    static constexpr int64_t s_iPLAYER_MaxScore = 9999999999LL;
    static constexpr float s_fPLAYER_TripleShotSpreadDegrees = 8.0f;
    static constexpr float s_fPLAYER_RoomTransitionDuration = 0.7f;
    static constexpr float s_fPLAYER_RespawnDuration = 1.0f;
    static constexpr float s_fPLAYER_RespawnHalfDur = 0.5f;
    static constexpr uint32_t s_iPLAYER_ExtraLifeScore = 125000u;

    // Geometry: a room of game A is 384 x 216 pixels; bounds are measured from its centre.
    static constexpr float s_fPixelsPerUnit = 100.0f;
    static constexpr float s_fPixelSize = 0.01f;
    static constexpr float s_fRoomWidth = 3.84f;
    static constexpr float s_fRoomHeight = 2.16f;
    static constexpr float s_fRoomBoundsX = 1.92f;
    static constexpr float s_fRoomBoundsY = 1.08f;
    static constexpr float s_fRoomCollisionBoundsX = 1.76f;
    static constexpr float s_fRoomCollisionBoundsY = 0.8f;
    static constexpr float s_fBrakkusRoomCollisionBoundsX = 1.9f;
    static constexpr float s_fBrakkusRoomCollisionBoundsY = 1.0f;
    static constexpr float s_fBrakkusRoomBoundsX = 1.7f;
    static constexpr float s_fBrakkusRoomBoundsY = 0.8f;
    static constexpr float s_fBrakkusHalfRoomBoundsX = 0.85f;
    static constexpr float s_fBrakkusHalfRoomBoundsY = 0.4f;

    // Input dead zones (stick magnitude 0..1)
    static constexpr float s_fDeadZone_Movement = 0.15f;
    static constexpr float s_fDeadZone_Firing = 0.175f;

    // Depth layers and offsets (z grows away from the camera)
    static constexpr float s_fPOS_ImpactEffectSpawnOffset = 0.02f;
    static constexpr float s_fPOS_FrontLayerZ = -0.05f;
    static constexpr float s_fPOS_RearLayerZ = 0.5f;
    static constexpr float s_fPOS_PlayerOptionLayerZ = -0.75f;

    // Camera
    static constexpr float s_fCAM_VerticalPixelOffset = 0.04f;
    static constexpr float s_fCAM_ShakeDistanceScale = 0.08f;
    static constexpr float s_fCAM_ShakeDecay = 1.5f;
    static constexpr float s_fCAM_ShakeDeadzone = 0.2f;
    static constexpr float s_fCAM_SmallEnemyShakeAmount = 0.15f;
    static constexpr float s_fCAM_MedEnemyShakeAmount = 0.25f;
    static constexpr float s_fCAM_LargeEnemyShakeAmount = 0.5f;
    static constexpr float s_fCAM_EmplacementShakeAmount = 0.6f;
    static constexpr float s_fCAM_ProjectileShakeAmount = 0.45f;
    static constexpr float s_fCAM_RoomTransitionDuration = 0.35f;
    static constexpr float s_fCAM_ZOffset = -1.0f;

    // Speeds, durations and lifetimes
    static constexpr float s_fBULSPD_PixelBullet = 10.0f;
    static constexpr float s_fDUR_DoorCloseDuration = 0.3f;
    static constexpr float s_fDUR_FinaliseSpawnDelay = 1.0f;
    static constexpr float s_fDUR_ScreenTransitionDelay = 0.35f;
    static constexpr float s_fDUR_RoomEntryDoorCloseDelay = 0.2975f;
    static constexpr float s_fDUR_SparkCollisionSlideDuration = 1.5f;
    static constexpr float s_fDUR_FloatingLaserWarmUp = 1.75f;
    static constexpr float s_fDUR_MenuFadeSpeed = 3.0f;
    static constexpr float s_fDUR_GameOverScreen = 4.5f;
    static constexpr float s_fDUR_BrakkusInvulnPeriod = 0.5f;
    static constexpr float s_fVEL_PixelShatterVelocity = 0.325f;
    static constexpr float s_fVEL_SmallMissleMovementVelocity = 3.0f;
    static constexpr float s_fVEL_MineSpikeMovementVelocity = 2.5f;
    static constexpr float s_fTTL_PixelShatterLifetime_Short = 1.75f;
    static constexpr float s_fTTL_PixelShatterLifetime_Med = 2.75f;
    static constexpr float s_fTTL_PixelShatterLifetime_Long = 5.0f;
    static constexpr float s_fTTL_RoomEntryActivityDelay = 1.0f;
    static constexpr float s_fTTL_Multiplier = 2.0f;

    // Game B limits
    static constexpr float s_fBRAK_MinDistanceToPlayer = 0.65f;
    static constexpr float s_fBRAK_PlayerDistanceDivisor = 0.65f;
    static constexpr int32_t s_iBRAK_MaxRoomObjects = 512;
    static constexpr int32_t s_iBRAK_MaxRoomObstacles = 64;
    static constexpr int32_t s_iBRAK_MaxRoomOptionals = 64;

    // Collision tags
    static constexpr std::string_view s_sTag_Player = "Player";
    static constexpr std::string_view s_sTag_Enemy = "Enemy";
    static constexpr std::string_view s_sTag_PlayerBullets = "PlayerBullet";
    static constexpr std::string_view s_sTag_EnemyBullets = "EnemyBullet";
    static constexpr std::string_view s_sTAG_Environment = "Environment";
    static constexpr std::string_view s_sTAG_Doorway = "Doorway";
    static constexpr std::string_view s_sTag_Destructible = "Destructible";

    // Event names: the text is the identity of the event, spelling included.
    static constexpr std::string_view s_sGF_BeginExitGame = "_BEING_EXIT_GAME";
    static constexpr std::string_view s_sGF_BeginRoomTransition = "_BEGIN_ROOM_TRANSITION";
    static constexpr std::string_view s_sGF_EndRoomTransition = "_END_ROOM_TRANSITION";
    static constexpr std::string_view s_sGF_QuellanCompleted = "_QUELLAN_COMPLETED";
    static constexpr std::string_view s_sHUD_WaveNumberUpdated = "_ENERGY_UPDATED";
    static constexpr std::string_view s_sHUD_LivesUpdated = "_LIVES_UPDATED";
    static constexpr std::string_view s_sHUD_ScoreUpdated = "_SCORE_UPDATED";
    static constexpr std::string_view s_sHUD_MultiplierUpdated = "_MULTIPLIER_UPDATED";
    static constexpr std::string_view s_sHUD_WeaponUpdated = "_WEAPON_UPDATED";
    static constexpr std::string_view s_sHUD_ResetHud = "_RESET_HUD";
    static constexpr std::string_view s_sHUD_Hide = "_HIDE_HUD";
    static constexpr std::string_view s_sUI_ShowPauseScreen = "_SHOW_PAUSE";
    static constexpr std::string_view s_sUI_HidePauseScreen = "_HIDE_PAUSE";
    static constexpr std::string_view s_sMISC_KillAllParticles = "_KILL_PARTICLE_SYSTEMS";
    static constexpr std::string_view s_sBRAK_ScreenTransitionFull = "_SCREEN_TRANSITION_FULL";
    static constexpr std::string_view s_sBRAK_ScreenTransitionEnd = "_SCREEN_TRANSITION_END";
    static constexpr std::string_view s_sPLAYER_HasDied = "_PLAYER_HAS_DIED";
    static constexpr std::string_view s_sPLAYER_RespawnBegin = "_PLAYER_RESPAWN_BEING";
    static constexpr std::string_view s_sPLAYER_RespawnEnd = "_PLAER_RESPAWN_END";
    static constexpr std::string_view s_sMenu_BeginTransitionToGame = "_PLAYGAME";
    static constexpr std::string_view s_sMenu_DevMenuShow = "_DEVMENU_SHOW";
    static constexpr std::string_view s_sMenu_DevMenuHide = "_DEVMENU_HIDE";
    static constexpr std::string_view s_sMenu_ExitToSelect = "_EXIT_TO_SELECT_SCREEN";
    static constexpr std::string_view s_sMenu_ShowHighScoreTableBrakkus = "_SHOW_HIGH_SCORE_TABLE_BRAKKUS";
    static constexpr std::string_view s_sMenu_ShowHighScoreTableQuellan = "_SHOW_HIGH_SCORE_TABLE_QUELLAN";
    static constexpr std::string_view s_sGF_InduceSlowdown = "_INDUCE_SLOWDOWN";
    static constexpr std::string_view s_sGF_ShowCompletionMessage = "_SHOW_COMP_MESSAGE";

    // High scores and achievements
    static constexpr std::string_view s_sHS_English = "ABCDEFGHIJKLMNOPQRSTUVWXYZ!";
    static constexpr uint32_t s_iNumAchievements = 20u;

    // Game-event flag bits: one bit each of the 64-bit game-event word, cleared every game.
    static constexpr uint64_t s_iGE_IntroShown = 1;
    static constexpr uint64_t s_iGE_BrakkusUnlocked = 2;
    static constexpr uint64_t s_iGE_LaserIntroDoorToggled = 4;
    static constexpr uint64_t s_iGE_PassedLaserIntroRoom = 8;
    static constexpr uint64_t s_iGE_TopOfFallFirstEntry = 16;
    static constexpr uint64_t s_iGE_SimplePatrolRouteSwitch = 32;
    static constexpr uint64_t s_iGE_SpawningEnemies = 64;  // declared; nothing sets or tests it
    static constexpr uint64_t s_iGE_ZentrakTest = 128;
    static constexpr uint64_t s_iGE_Zentrak2 = 256;
    static constexpr uint64_t s_iGE_SwarmKilled = 512;
    static constexpr uint64_t s_iGE_Zentrak3 = 1024;
    static constexpr uint64_t s_iGE_Zentrak4 = 2048;
    static constexpr uint64_t s_iGE_FirstSpawners = 4096;
    static constexpr uint64_t s_iGE_ExitKey = 8192;
    static constexpr uint64_t s_iGE_FirstBrains = 16384;
    static constexpr uint64_t s_iGE_AnotherSecretDoor = 32768;
    static constexpr uint64_t s_iGE_Zentrak5 = 65536;

    // Inventory bits of the player's 64-bit inventory word.
    static constexpr uint64_t s_iINV_Shot_Double = 1;
    static constexpr uint64_t s_iINV_Shot_Triple = 2;
    static constexpr uint64_t s_iINV_Laser_Single = 4;
    static constexpr uint64_t s_iINV_Laser_Double = 8;
    static constexpr uint64_t s_iINV_Laser_Triple = 16;
    static constexpr uint64_t s_iINV_Option = 32;
    static constexpr uint64_t s_iINV_Speed1 = 64;
    static constexpr uint64_t s_iINV_Speed2 = 128;
    static constexpr uint64_t s_iINV_ALL = 255;

    /// Shake amount for an event size, indexed by the member's value; 0 for any other value.
    static constexpr float GetCamShakeAmount(ECamShakeAmount eAmount) {
        constexpr float kAmounts[] = {s_fCAM_SmallEnemyShakeAmount, s_fCAM_MedEnemyShakeAmount,
                                      s_fCAM_LargeEnemyShakeAmount, s_fCAM_ProjectileShakeAmount,
                                      s_fCAM_EmplacementShakeAmount};
        auto i = static_cast<int32_t>(eAmount);
        return i >= 0 && i < 5 ? kAmounts[i] : 0.0f;
    }

    /// Particle lifetime for a pixel-shatter class, indexed by the member's value; 0 for any
    /// other value.
    static constexpr float GetPixelShatterLifetime(EPixelShatterLife eLife) {
        constexpr float kLifetimes[] = {s_fTTL_PixelShatterLifetime_Short, s_fTTL_PixelShatterLifetime_Med,
                                        s_fTTL_PixelShatterLifetime_Long};
        auto i = static_cast<int32_t>(eLife);
        return i >= 0 && i < 3 ? kLifetimes[i] : 0.0f;
    }
};

// Interfaces

/// Implemented by every component that lives in a room and reacts to room and player events.
/// The room controllers call these on every implementing component of their room's objects.
class IRoom_EnemyObject {
public:
    virtual ~IRoom_EnemyObject() = default;
    virtual void OnRoomEnter() = 0;      // the object's room became the active room
    virtual void OnRoomExit() = 0;       // the player left that room
    virtual void OnPlayerHasDied() = 0;  // the player died while the room was active
    virtual void OnPlayerRespawn() = 0;  // the player respawned in the room
    virtual void OnReset() = 0;          // back to the initial state
};

/// Implemented by room controllers that own a one-time switch.
class IRoom_SwitchResponder {
public:
    virtual ~IRoom_SwitchResponder() = default;
    virtual void OnSwitchFlip() = 0;
    virtual void OnSwitchFlop() = 0;
};
