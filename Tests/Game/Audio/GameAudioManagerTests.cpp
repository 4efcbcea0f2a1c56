// The game's audio manager over the null back end: the pool, the once-per-frame rule, music
// and its fades, mute, the volume curve and the stored volumes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AudioManagerFixture.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/AssetPaths.h"
#include "Engine/Data/Template.h"

namespace audiotest {
namespace {

using Kind = eng::AudioEvent::Kind;

class GameAudioManagerTest : public AudioManagerFixture {};

// ---- volume curve and stored volumes ------------------------------------------------------------

TEST(GameAudioManagerCurve, SliderMapsToAttenuation) {
    struct Case {
        float slider;
        float db;
    };
    const Case cases[] = {
        {1.0f, -0.5f},           {0.75f, -5.625f}, {0.5f, -18.0f},
        {0.25f, -30.375f},       {0.1f, -34.644f}, {0.08f, -34.946f},  // the last audible step
        {0.07f, -77.0f},         {0.05f, -77.0f},  {0.0f, -77.0f},     // at or below -35 dB: off
        {std::nanf(""), -77.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        EXPECT_NEAR(GameAudioManager::SliderToAttenuation(c.slider), c.db, 0.01f);
    }
}

TEST_F(GameAudioManagerTest, SlidersApplyStoreAndSurviveARestart) {
    struct Case {
        void (GameAudioManager::*set)(float);
        const char* parameter;
        std::string_view volKey, sliderKey;
        float* volField;
        float* sliderField;
    };
    const Case cases[] = {
        {&GameAudioManager::SetMasterVol, "VOL_Master", "MasterVol", "MasterVolSlider", &GameGlobals::s_fVOL_Master,
         &GameGlobals::s_fUI_SliderMaster},
        {&GameAudioManager::SetMusicVol, "VOL_Music", "MasterMus", "MasterMusSlider", &GameGlobals::s_fVOL_Music,
         &GameGlobals::s_fUI_SliderMusic},
        {&GameAudioManager::SetSFXVol, "VOL_SFX", "MasterSfx", "MasterSfxSlider", &GameGlobals::s_fVOL_SFX,
         &GameGlobals::s_fUI_SliderSFX},
    };
    GameAudioManager* manager = MakeManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        (manager->*c.set)(0.5f);
        EXPECT_FLOAT_EQ(*c.volField, -18.0f);
        EXPECT_FLOAT_EQ(*c.sliderField, 0.5f);
        EXPECT_FLOAT_EQ(MixerDb(c.parameter), -18.0f);
        EXPECT_FLOAT_EQ(m_prefs.GetFloat(c.volKey, 1.0f), -18.0f);
        EXPECT_FLOAT_EQ(m_prefs.GetFloat(c.sliderKey, 1.0f), 0.5f);
    }
    ASSERT_TRUE(m_prefs.Save());

    // Next run: a fresh store on the same folder, a fresh record and mixer.
    eng::PrefsStore reopened;
    ASSERT_TRUE(reopened.Open(m_prefsFolder.Path()));
    GameGlobals::UseStore(&reopened);
    GameGlobals::ResetToProcessStart();
    for (const char* p : {"VOL_Master", "VOL_Music", "VOL_SFX"}) m_audio.Mixer().SetFloat(p, 0.0f);
    MakeManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        EXPECT_FLOAT_EQ(*c.volField, -18.0f);
        EXPECT_FLOAT_EQ(*c.sliderField, 0.5f);
        EXPECT_FLOAT_EQ(MixerDb(c.parameter), -18.0f);
    }
}

TEST_F(GameAudioManagerTest, FirstRunStoresTheStartingVolumesButNoSliders) {
    MakeManager();
    EXPECT_FLOAT_EQ(MixerDb("VOL_Master"), -0.5f);
    EXPECT_FLOAT_EQ(MixerDb("VOL_Music"), -2.0f);
    EXPECT_FLOAT_EQ(MixerDb("VOL_SFX"), -0.5f);
    EXPECT_FLOAT_EQ(m_prefs.GetFloat("MasterVol"), -0.5f);
    EXPECT_FLOAT_EQ(m_prefs.GetFloat("MasterMus"), -2.0f);
    EXPECT_FLOAT_EQ(m_prefs.GetFloat("MasterSfx"), -0.5f);
    for (const char* key : {"MasterVolSlider", "MasterMusSlider", "MasterSfxSlider"})
        EXPECT_FALSE(m_prefs.HasKey(key)) << key;
    // The music slider shows full while the music sits at -2 dB, until it is first touched.
    EXPECT_FLOAT_EQ(GameGlobals::s_fUI_SliderMusic, 1.0f);
}

TEST_F(GameAudioManagerTest, StoredAttenuationsAreKeptInRange) {
    m_prefs.SetFloat("MasterVol", -3.0f);
    m_prefs.SetFloat("MasterMus", 5.0f);
    m_prefs.SetFloat("MasterSfx", -100.0f);
    MakeManager();
    EXPECT_FLOAT_EQ(MixerDb("VOL_Master"), -3.0f);
    EXPECT_FLOAT_EQ(MixerDb("VOL_Music"), -0.5f);
    EXPECT_FLOAT_EQ(MixerDb("VOL_SFX"), -80.0f);
    EXPECT_FLOAT_EQ(GameGlobals::s_fVOL_SFX, -80.0f);
    // Only "MasterVol" decides: the sliders read as full when absent.
    EXPECT_FLOAT_EQ(GameGlobals::s_fUI_SliderSFX, 1.0f);
}

TEST_F(GameAudioManagerTest, WithoutAMixerPrefsAreUntouchedAndSoundsStillPlay) {
    GameAudioManager* manager = MakeManager(false);
    manager->m_Master = nullptr;
    manager->LoadUserPrefs();
    EXPECT_TRUE(manager->m_bIsSetup);
    EXPECT_TRUE(m_prefs.Values().empty());
    manager->SetSFXVol(0.5f);  // the setters need the mixer
    EXPECT_FLOAT_EQ(GameGlobals::s_fVOL_SFX, -0.5f);
    EXPECT_TRUE(m_prefs.Values().empty());
    manager->PlayAudioAtLocation({}, EGameSFX::_SFX_DOOR_SHUT);
    EXPECT_EQ(Plays(ClipName(EGameSFX::_SFX_DOOR_SHUT)), 1);
}

TEST_F(GameAudioManagerTest, MuteSilencesOneGroupAndRestoresItsStoredLevel) {
    struct Case {
        void (GameAudioManager::*mute)(bool);
        const char* parameter;
        const char* other;
    };
    const Case cases[] = {
        {&GameAudioManager::MuteMusic, "VOL_Music", "VOL_SFX"},
        {&GameAudioManager::MuteSFX, "VOL_SFX", "VOL_Music"},
    };
    GameAudioManager* manager = MakeManager();
    manager->SetMusicVol(0.5f);  // -18 dB
    manager->SetSFXVol(0.25f);   // about -30.4 dB
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        const float stored = MixerDb(c.parameter);
        const float other = MixerDb(c.other);
        const float storedPref = m_prefs.GetFloat(c.parameter == std::string("VOL_Music") ? "MasterMus" : "MasterSfx");
        (manager->*c.mute)(true);
        EXPECT_FLOAT_EQ(MixerDb(c.parameter), -80.0f);
        EXPECT_FLOAT_EQ(MixerDb("VOL_Master"), -0.5f);
        EXPECT_FLOAT_EQ(MixerDb(c.other), other);
        (manager->*c.mute)(false);
        EXPECT_FLOAT_EQ(MixerDb(c.parameter), stored);
        EXPECT_FLOAT_EQ(m_prefs.GetFloat(c.parameter == std::string("VOL_Music") ? "MasterMus" : "MasterSfx"),
                        storedPref);
    }
}

// ---- the pool -------------------------------------------------------------------------------------

TEST_F(GameAudioManagerTest, BuildsThirtyTwoPersistentPlayersAndAMusicPlayer) {
    GameAudioManager* manager = MakeManager();
    for (int i = 0; i < 32; ++i) {
        SCOPED_TRACE(i);
        eng::AudioSource* player = manager->PoolPlayer(i);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->gameObject()->name, "SFX_Pool_" + std::to_string(i));
        EXPECT_EQ(player->gameObject()->GetScene(), m_world.PersistentScene());
        EXPECT_EQ(player->OutputGroup(), eng::AudioGroup::SFX);
        EXPECT_FLOAT_EQ(player->SpatialBlend(), 0.5f);
        EXPECT_FLOAT_EQ(player->MinDistance(), 0.1f);
        EXPECT_FLOAT_EQ(player->MaxDistance(), 1.5f);
    }
    EXPECT_EQ(manager->PoolPlayer(32), nullptr);
    eng::AudioSource* music = manager->MusicPlayer();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->gameObject()->name, "AUDIO_Music");
    EXPECT_EQ(music->gameObject()->GetScene(), m_world.PersistentScene());
    EXPECT_EQ(music->OutputGroup(), eng::AudioGroup::Music);
    EXPECT_TRUE(music->Loop());
    EXPECT_FLOAT_EQ(music->SpatialBlend(), 0.0f);
}

TEST_F(GameAudioManagerTest, RequestsBeforeSetUpAreDropped) {
    GameAudioManager* manager = MakeManager(false);
    manager->PlayAudio(EGameSFX::_UI_BUTTON_CLICKED);
    manager->PlayAudioAtLocation({1, 1, 0}, EGameSFX::_SFX_DOOR_SHUT);
    EXPECT_EQ(Record().Count(Kind::Play), 0);
    EXPECT_EQ(manager->m_iSFXAudioPoolIndex, 0);
    manager->LoadUserPrefs();
    manager->PlayAudio(EGameSFX::_UI_BUTTON_CLICKED);
    EXPECT_EQ(Plays(ClipName(EGameSFX::_UI_BUTTON_CLICKED)), 1);
}

TEST_F(GameAudioManagerTest, AnIdStartsOncePerFrameAndDifferentIdsTakeConsecutivePlayers) {
    GameAudioManager* manager = MakeManager();
    const std::string weak = ClipName(EGameSFX::_SFX_IMPACT_BULLET_WEAK);
    manager->PlayAudioAtLocation({}, EGameSFX::_SFX_IMPACT_BULLET_WEAK);
    manager->PlayAudioAtLocation({}, EGameSFX::_SFX_IMPACT_BULLET_WEAK);
    manager->PlayAudioAtLocation({}, EGameSFX::_SFX_DOOR_SHUT);
    EXPECT_EQ(Plays(weak), 1);
    EXPECT_EQ(manager->PoolPlayer(0)->Clip()->Name(), weak);
    EXPECT_EQ(manager->PoolPlayer(1)->Clip()->Name(), ClipName(EGameSFX::_SFX_DOOR_SHUT));
    EXPECT_EQ(manager->m_iSFXAudioPoolIndex, 2);

    RunFrames(1, manager);  // the next frame: the same id may start again, on the next player
    manager->PlayAudioAtLocation({}, EGameSFX::_SFX_IMPACT_BULLET_WEAK);
    EXPECT_EQ(Plays(weak), 2);
    EXPECT_EQ(manager->PoolPlayer(2)->Clip()->Name(), weak);
    EXPECT_TRUE(manager->PoolPlayer(0)->IsPlaying());
    EXPECT_TRUE(manager->PoolPlayer(2)->IsPlaying());
}

TEST_F(GameAudioManagerTest, TheThirtyThirdRequestCutsOffTheFirst) {
    GameAudioManager* manager = MakeManager();
    // 32 different ids (skipping the one without a clip), all still sounding.
    std::vector<EGameSFX> ids;
    for (int i = 0; i < GameAudioManager::s_iNumSFX && ids.size() < 32; ++i)
        if (static_cast<EGameSFX>(i) != EGameSFX::_SFX_IMPACT_BULLET_LARGE) ids.push_back(static_cast<EGameSFX>(i));
    for (EGameSFX id : ids) manager->PlayAudioAtLocation({}, id);
    EXPECT_EQ(manager->m_iSFXAudioPoolIndex, 0);
    for (int i = 0; i < 32; ++i) EXPECT_TRUE(manager->PoolPlayer(i)->IsPlaying()) << i;

    const EGameSFX late = EGameSFX::_SFX_SWITCH_TOGGLED;  // not among the first 32
    manager->PlayAudioAtLocation({}, late);
    EXPECT_EQ(Record().Count(Kind::Stop, ClipName(ids[0])), 1);
    EXPECT_EQ(manager->PoolPlayer(0)->Clip()->Name(), ClipName(late));
    EXPECT_TRUE(manager->PoolPlayer(0)->IsPlaying());
    EXPECT_TRUE(manager->PoolPlayer(1)->IsPlaying());  // the second one sounds on
    EXPECT_EQ(manager->m_iSFXAudioPoolIndex, 1);
}

TEST_F(GameAudioManagerTest, AnIdWithoutAClipTakesItsTurnButStartsNothing) {
    GameAudioManager* manager = MakeManager();
    manager->PlayAudioAtLocation({}, EGameSFX::_SFX_IMPACT_BULLET_LARGE);
    manager->PlayAudioAtLocation({}, static_cast<EGameSFX>(99));
    EXPECT_EQ(Record().Count(Kind::Play), 0);
    EXPECT_EQ(manager->m_iSFXAudioPoolIndex, 2);
}

TEST_F(GameAudioManagerTest, SoundsPlayWhereAskedOrAtTheRoomOrigin) {
    GameAudioManager* manager = MakeManager();
    manager->PlayAudioAtLocation({0.5f, -0.25f, 3.0f}, EGameSFX::_SFX_DOOR_SHUT);
    const eng::Vec3 at = manager->PoolPlayer(0)->transform().Position();
    EXPECT_FLOAT_EQ(at.x, 0.5f);
    EXPECT_FLOAT_EQ(at.y, -0.25f);
    EXPECT_FLOAT_EQ(at.z, 3.0f);

    GameAudioManager::SetRoomOriginSource([] { return eng::Vec2{3.84f, -2.16f}; });
    manager->PlayAudio(EGameSFX::_UI_BUTTON_CLICKED);
    const eng::Vec3 origin = manager->PoolPlayer(1)->transform().Position();
    EXPECT_FLOAT_EQ(origin.x, 3.84f);
    EXPECT_FLOAT_EQ(origin.y, -2.16f);
    EXPECT_FLOAT_EQ(origin.z, 0.0f);
}

// ---- music ---------------------------------------------------------------------------------------

TEST_F(GameAudioManagerTest, PlayMusicPicksTheTrackAtFullVolumeAndPauseKeepsIt) {
    GameAudioManager* manager = MakeManager();
    eng::AudioSource* music = manager->MusicPlayer();
    manager->PlayMusic(EGameMusic::_QUELLAN_INGAME);
    ASSERT_NE(music->Clip(), nullptr);
    EXPECT_EQ(music->Clip()->Name(), "ingame");
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);

    manager->PauseMusic();
    EXPECT_TRUE(music->IsPaused());
    manager->UnPauseMusic();
    EXPECT_TRUE(music->IsPlaying());

    music->SetVolume(0.3f);
    manager->PlayMusic(static_cast<EGameMusic>(7));  // unknown: same clip, restarted at full
    EXPECT_EQ(music->Clip()->Name(), "ingame");
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
    EXPECT_EQ(Plays("ingame"), 2);

    manager->PlayMusic(EGameMusic::_QUELLAN_MAIN_MENU);
    EXPECT_EQ(music->Clip()->Name(), "menu");
    manager->StopMusic();
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(GameAudioManagerTest, AUITimerFadeRunsOnWhileTheGameIsPaused) {
    struct Case {
        bool ui;
        bool stoppedAfterFiveSeconds;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.ui ? "UI clock" : "game clock");
        GameAudioManager* manager = MakeManager();
        eng::AudioSource* music = manager->MusicPlayer();
        manager->PlayMusic(EGameMusic::_QUELLAN_INGAME);
        RunFrames(1, manager);
        TimerManager::PauseGame();
        manager->FadeMusicOut(4.5f, c.ui);  // its first step uses the last frame's delta
        const float afterFirstStep = music->Volume();
        RunFrames(240, manager);  // 4 s
        EXPECT_TRUE(music->IsPlaying());
        if (c.ui) EXPECT_NEAR(music->Volume(), 0.5f / 4.5f, 0.02f);
        else EXPECT_FLOAT_EQ(music->Volume(), afterFirstStep);
        RunFrames(60, manager);  // 5 s
        EXPECT_EQ(!music->IsPlaying(), c.stoppedAfterFiveSeconds);
        TimerManager::UnPauseGame();
        manager->FadeMusicOutInstant();
        m_world.Destroy(manager->gameObject());
        RunFrames(1);
    }
}

TEST_F(GameAudioManagerTest, InstantFadeStopsAtOnceAndTheRunningFadeEnds) {
    GameAudioManager* manager = MakeManager();
    eng::AudioSource* music = manager->MusicPlayer();
    manager->PlayMusic(EGameMusic::_QUELLAN_INGAME);
    manager->FadeMusicOutForGameOver();
    RunFrames(30, manager);
    ASSERT_EQ(m_world.RoutineCount(), 1u);
    const float before = music->Volume();
    manager->FadeMusicOutInstant();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(manager->m_bCanFadeMusic);
    RunFrames(1, manager);
    EXPECT_EQ(m_world.RoutineCount(), 0u);
    EXPECT_LT(music->Volume(), before);  // its last step

    // A fade running on when new music starts fades the new track.
    manager->PlayMusic(EGameMusic::_QUELLAN_MAIN_MENU);
    manager->FadeMusicOut(1.0f, true);
    RunFrames(30, manager);
    manager->PlayMusic(EGameMusic::_QUELLAN_INGAME);
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
    RunFrames(30, manager);
    EXPECT_LT(music->Volume(), 1.0f);
    EXPECT_TRUE(music->IsPlaying());
}

// ---- front-end music and jingles -------------------------------------------------------------------

TEST_F(GameAudioManagerTest, TheFrontEndTrackFadesInOnceAndCarriesOnAcrossScreens) {
    GameAudioManager* manager = MakeManager();
    eng::AudioSource* music = manager->MusicPlayer();
    manager->PlayFrontEndMusic(1.0f);
    ASSERT_NE(manager->SoundingMusic(), nullptr);
    EXPECT_EQ(manager->SoundingMusic()->Name(), "menu");
    EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
    RunFrames(30, manager);
    EXPECT_NEAR(music->Volume(), 0.5f, 0.05f);
    manager->PlayFrontEndMusic(1.0f);  // the next screen: the same track goes on rising
    RunFrames(40, manager);
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
    EXPECT_EQ(m_world.RoutineCount(), 0u);
    EXPECT_EQ(Plays("menu"), 1) << "never restarted";

    // Leaving for a game fades it; coming back before it is silent turns it up again.
    manager->FadeMusicOut(GameAudioManager::s_fFrontEndFadeOutSeconds, true);
    RunFrames(15, manager);
    const float faded = music->Volume();
    EXPECT_LT(faded, 0.6f);
    manager->PlayFrontEndMusic(1.0f);
    RunFrames(60, manager);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
    EXPECT_EQ(Plays("menu"), 1);
}

TEST_F(GameAudioManagerTest, AFadeFromBeforeNeverStopsTheFrontEndTrack) {
    // The game-over screen skipped: the game's fade is aborted, and its last step (next frame)
    // would stop whatever the music player holds by then.
    GameAudioManager* manager = MakeManager();
    eng::AudioSource* music = manager->MusicPlayer();
    manager->PlayMusic(EGameMusic::_BRAKKUS_INGAME);
    EXPECT_EQ(manager->SoundingMusic()->Name(), "brakkus");
    manager->FadeMusicOutForGameOver();
    RunFrames(10, manager);
    manager->FadeMusicOutInstant();
    manager->PlayFrontEndMusic(0.5f);
    RunFrames(60, manager);
    ASSERT_NE(manager->SoundingMusic(), nullptr);
    EXPECT_EQ(manager->SoundingMusic()->Name(), "menu");
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
    EXPECT_EQ(m_world.RoutineCount(), 0u);
}

TEST_F(GameAudioManagerTest, AJinglePlaysOnceInTheMusicGroupAndTheMusicMakesWay) {
    struct Case {
        const char* what;
        bool bSlowFadeRunning;
    };
    for (const Case c : {Case{"music at full volume", false}, Case{"the game's 4.5 s fade running", true}}) {
        SCOPED_TRACE(c.what);
        GameAudioManager* manager = MakeManager();
        eng::AudioSource* music = manager->MusicPlayer();
        eng::AudioSource* jingle = manager->JinglePlayer();
        ASSERT_NE(jingle, nullptr);
        EXPECT_EQ(jingle->OutputGroup(), eng::AudioGroup::Music) << "the music volume and mute apply";
        EXPECT_FALSE(jingle->Loop());
        manager->PlayMusic(EGameMusic::_QUELLAN_INGAME);
        RunFrames(1, manager);
        if (c.bSlowFadeRunning) manager->FadeMusicOutForGameOver();
        manager->PlayJingle(EGameJingle::_GAME_OVER);
        ASSERT_NE(jingle->Clip(), nullptr);
        EXPECT_EQ(jingle->Clip()->Name(), "over");
        EXPECT_TRUE(jingle->IsPlaying());
        RunFrames(static_cast<int>(GameAudioManager::s_fJingleDuckSeconds * 60) + 2, manager);
        EXPECT_FALSE(music->IsPlaying()) << "silent within the duck time";
        EXPECT_EQ(m_world.RoutineCount(), 0u) << "the slow fade ended with the quick one";
        RunFrames(60, manager);  // the 1 s clip has played out, once
        EXPECT_FALSE(jingle->IsPlaying());
        EXPECT_EQ(Plays("over"), 1);

        manager->PlayJingle(EGameJingle::_NEW_HIGH_SCORE);
        EXPECT_EQ(jingle->Clip()->Name(), "entry");
        manager->PlayJingle(static_cast<EGameJingle>(9));  // unknown: nothing changes
        EXPECT_EQ(jingle->Clip()->Name(), "entry");
        EXPECT_EQ(Plays("entry"), 1);
        m_world.Destroy(manager->gameObject());
        RunFrames(1);
        Record().ClearEvents();
    }
}

// ---- the shipped template ------------------------------------------------------------------------

TEST(GameAudioManagerTemplate, EverySoundIdHasABuiltClip) {
    eng::LogCapture log;
    eng::AudioSystem audio;
    audio.Init(true);  // reads the built sounds under the default asset root
    eng::World world;
    world.AddSystem(&audio);
    std::string error;
    eng::Prefab prefab = eng::Prefab::Load("AudioManager", &error);
    ASSERT_TRUE(prefab.IsValid()) << error;
    eng::GameObject* object = eng::Instantiate(prefab, eng::Vec3{});
    ASSERT_NE(object, nullptr);
    auto* manager = object->GetComponent<GameAudioManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->m_SFX, eng::AudioGroup::SFX);
    EXPECT_EQ(manager->m_Music, eng::AudioGroup::Music);
    // The clip of each id, by value: sfx_ and the id's name in lower case.
    const char* const expected[GameAudioManager::s_iNumSFX] = {
        "sfx_player_bullet_weak",
        "sfx_player_bullet_mid",
        "sfx_impact_bullet_weak",
        "sfx_impact_bullet_mid",
        "",
        "sfx_explosion_npc_small",
        "sfx_explosion_npc_med",
        "sfx_npc_gunfire1",
        "sfx_npc_laserfire1",
        "sfx_impact_laser",
        "sfx_collect_multiplier",
        "sfx_collect_powerup",
        "sfx_ui_button_clicked",
        "sfx_ui_button_selected",
        "sfx_mine_windup_large",
        "sfx_mine_windup_small",
        "sfx_missle_takeoff",
        "sfx_collect_points",
        "sfx_explosion_spike",
        "sfx_misc_room_transition",
        "sfx_npc_bounce_low",
        "sfx_player_bullet_laser",
        "sfx_door_slide_down",
        "sfx_door_slide_up",
        "sfx_door_shut",
        "sfx_switch_flip",
        "sfx_switch_flop",
        "sfx_floating_laser_warmup",
        "sfx_floating_laser_beam",
        "sfx_player_restart_brakkus",
        "sfx_player_extra_life",
        "sfx_enforcer_electrode",
        "sfx_player_powerup_missed",
        "sfx_cruise_missile",
        "sfx_floating_laser_level_warning",
        "sfx_zentrak_warn",
        "sfx_zentrak_complete",
        "sfx_switch_toggled",
    };
    for (int i = 0; i < GameAudioManager::s_iNumSFX; ++i) {
        SCOPED_TRACE(i);
        const eng::AudioClipRef* clip = manager->ClipFor(static_cast<EGameSFX>(i));
        if (static_cast<EGameSFX>(i) == EGameSFX::_SFX_IMPACT_BULLET_LARGE) {
            EXPECT_EQ(clip, nullptr);
            continue;
        }
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), expected[i]);
        EXPECT_NE(clip->Get(), nullptr) << clip->Name();
    }
    for (const eng::AudioClipRef* music :
         {&manager->m_acQuellanMusic_MainMenu, &manager->m_acQuellanMusic_InGame, &manager->m_acBrakkusMusic_InGame,
          &manager->m_acJingle_GameOver, &manager->m_acJingle_NewHighScore})
        EXPECT_NE(music->Get(), nullptr) << music->Name();
    world.RemoveSystem(&audio);
}

}  // namespace
}  // namespace audiotest
