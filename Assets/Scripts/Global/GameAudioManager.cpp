#include "Global/GameAudioManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/World.h"
#include "Engine/Prefs/PrefsStore.h"
#include "Global/Core/Easing.h"
#include "Global/Core/GameGlobals.h"
#include "Global/Core/TimerManager.h"
#include "Global/GameContext.h"

namespace {

constexpr const char* kParamMaster = "VOL_Master";
constexpr const char* kParamMusic = "VOL_Music";
constexpr const char* kParamSFX = "VOL_SFX";

// Pooled effect players: half positional, rolling off linearly between 0.1 and 1.5 units from
// the listener, which moves with the room view.
constexpr float kPoolSpatialBlend = 0.5f;
constexpr float kPoolMinDistance = 0.1f;
constexpr float kPoolMaxDistance = 1.5f;
// The music is flat (spatial blend 0), so its distance range never matters; it is set wide
// so that nothing could roll it off.
constexpr float kMusicMinDistance = 0.1f;
constexpr float kMusicMaxDistance = 1e11f;

// Volume curve: -0.5 dB at the top, 35 dB of travel, and "off" below the last audible step.
constexpr float kCurveRange = 35.0f;
constexpr float kCurveOffThreshold = -35.0f;

constexpr float kGameOverFadeSeconds = 4.5f;

eng::Vec2 WorldOrigin() { return GameContext::Get().RoomOrigin(); }

GameAudioManager::RoomOriginSource s_pRoomOriginSource = &WorldOrigin;
eng::Ref<GameAudioManager> s_rCurrent;

}  // namespace

ENG_REGISTER_COMPONENT(GameAudioManager)

GameAudioManager::GameAudioManager() {
    // Indexed by EGameSFX value; _SFX_IMPACT_BULLET_LARGE (4) stays null.
    m_aClipTable = {&m_acPlayerBulletWeak,
                    &m_acPlayerBulletMid,
                    &m_acBulletImpactWeak,
                    &m_acBulletImpactMid,
                    nullptr,
                    &m_acExplosionNPCSmall,
                    &m_acExplosionNPCMed,
                    &m_acGunEmplacement1,
                    &m_acLaserFire1,
                    &m_acLaserImpact1,
                    &m_acCollectMultiplier,
                    &m_acCollectPowerup,
                    &m_acUI_ButtonClicked,
                    &m_acUI_ButtonSelect,
                    &m_acMineWinupLarge,
                    &m_acMineWinupSmall,
                    &m_acMissileTakeOff,
                    &m_acCollectPoints,
                    &m_acExplosionSpike,
                    &m_acRoomTransition,
                    &m_acNPC_BounceLow,
                    &m_acPlayerBulletLaser,
                    &m_acSFX_DoorSlideDown,
                    &m_acSFX_DoorSlideUp,
                    &m_acSFX_DoorShut,
                    &m_acSFX_SwitchFlip,
                    &m_acSFX_SwitchFlop,
                    &m_acFloatingLaserWarmUp,
                    &m_acFloatingLaserBeam,
                    &m_acSFX_PlayerRestartBrakkus,
                    &m_acExtraLife,
                    &m_acEnforcerElectrode,
                    &m_acPowerUpLost,
                    &m_acCruiseMissile,
                    &m_acFloatingLaserLevelWarn,
                    &m_acSFX_ZentrakWarn,
                    &m_acSFX_ZentrakComplete,
                    &m_acSFX_SwitchToggled};
    // Every id at most once a frame, so the list never needs more than one entry per id; ids
    // from outside the table (bad scene data) may grow it once.
    m_aEffectList.reserve(s_iNumSFX * 2);
}

void GameAudioManager::Describe(eng::Fields<GameAudioManager>& f) {
    using M = GameAudioManager;
    f.Field("m_SFX", &M::m_SFX);
    f.Field("m_Music", &M::m_Music);
    f.Field("m_acPlayerBulletWeak", &M::m_acPlayerBulletWeak);
    f.Field("m_acPlayerBulletMid", &M::m_acPlayerBulletMid);
    f.Field("m_acBulletImpactWeak", &M::m_acBulletImpactWeak);
    f.Field("m_acBulletImpactMid", &M::m_acBulletImpactMid);
    f.Field("m_acExplosionNPCSmall", &M::m_acExplosionNPCSmall);
    f.Field("m_acExplosionNPCMed", &M::m_acExplosionNPCMed);
    f.Field("m_acGunEmplacement1", &M::m_acGunEmplacement1);
    f.Field("m_acLaserFire1", &M::m_acLaserFire1);
    f.Field("m_acLaserImpact1", &M::m_acLaserImpact1);
    f.Field("m_acCollectMultiplier", &M::m_acCollectMultiplier);
    f.Field("m_acCollectPowerup", &M::m_acCollectPowerup);
    f.Field("m_acUI_ButtonClicked", &M::m_acUI_ButtonClicked);
    f.Field("m_acUI_ButtonSelect", &M::m_acUI_ButtonSelect);
    f.Field("m_acMineWinupLarge", &M::m_acMineWinupLarge);
    f.Field("m_acMineWinupSmall", &M::m_acMineWinupSmall);
    f.Field("m_acMissileTakeOff", &M::m_acMissileTakeOff);
    f.Field("m_acCollectPoints", &M::m_acCollectPoints);
    f.Field("m_acExplosionSpike", &M::m_acExplosionSpike);
    f.Field("m_acRoomTransition", &M::m_acRoomTransition);
    f.Field("m_acNPC_BounceLow", &M::m_acNPC_BounceLow);
    f.Field("m_acPlayerBulletLaser", &M::m_acPlayerBulletLaser);
    f.Field("m_acSFX_DoorSlideDown", &M::m_acSFX_DoorSlideDown);
    f.Field("m_acSFX_DoorSlideUp", &M::m_acSFX_DoorSlideUp);
    f.Field("m_acSFX_DoorShut", &M::m_acSFX_DoorShut);
    f.Field("m_acSFX_SwitchFlip", &M::m_acSFX_SwitchFlip);
    f.Field("m_acSFX_SwitchFlop", &M::m_acSFX_SwitchFlop);
    f.Field("m_acFloatingLaserWarmUp", &M::m_acFloatingLaserWarmUp);
    f.Field("m_acFloatingLaserBeam", &M::m_acFloatingLaserBeam);
    f.Field("m_acSFX_PlayerRestartBrakkus", &M::m_acSFX_PlayerRestartBrakkus);
    f.Field("m_acExtraLife", &M::m_acExtraLife);
    f.Field("m_acEnforcerElectrode", &M::m_acEnforcerElectrode);
    f.Field("m_acPowerUpLost", &M::m_acPowerUpLost);
    f.Field("m_acCruiseMissile", &M::m_acCruiseMissile);
    f.Field("m_acFloatingLaserLevelWarn", &M::m_acFloatingLaserLevelWarn);
    f.Field("m_acSFX_ZentrakWarn", &M::m_acSFX_ZentrakWarn);
    f.Field("m_acSFX_ZentrakComplete", &M::m_acSFX_ZentrakComplete);
    f.Field("m_acSFX_SwitchToggled", &M::m_acSFX_SwitchToggled);
    f.Field("m_acQuellanMusic_MainMenu", &M::m_acQuellanMusic_MainMenu);
    f.Field("m_acQuellanMusic_InGame", &M::m_acQuellanMusic_InGame);
    f.Field("m_acBrakkusMusic_InGame", &M::m_acBrakkusMusic_InGame);
    f.Field("m_acJingle_GameOver", &M::m_acJingle_GameOver);
    f.Field("m_acJingle_NewHighScore", &M::m_acJingle_NewHighScore);

    // Scene-callable: the settings toggles and sliders, and the music controls.
    f.Operation("MuteMusic", &M::MuteMusic);
    f.Operation("MuteSFX", &M::MuteSFX);
    f.Operation("SetMasterVol", &M::SetMasterVol);
    f.Operation("SetMusicVol", &M::SetMusicVol);
    f.Operation("SetSFXVol", &M::SetSFXVol);
    f.Operation("StopMusic", &M::StopMusic);
    f.Operation("PauseMusic", &M::PauseMusic);
    f.Operation("UnPauseMusic", &M::UnPauseMusic);
    f.Operation("FadeMusicOutForGameOver", &M::FadeMusicOutForGameOver);
    f.Operation("FadeMusicOutInstant", &M::FadeMusicOutInstant);
}

// ---- life ------------------------------------------------------------------------------------

void GameAudioManager::OnCreate() {
    s_rCurrent = this;
    if (eng::AudioSystem* audio = eng::AudioSystem::Current()) {
        m_Master = &audio->Mixer();
        m_iMixerSystemSerial = audio->Serial();
        // The game's names for the engine's three group attenuations.
        m_Master->ExposeParameter(kParamMaster, eng::AudioGroup::Master);
        m_Master->ExposeParameter(kParamMusic, eng::AudioGroup::Music);
        m_Master->ExposeParameter(kParamSFX, eng::AudioGroup::SFX);
    }
    BuildSFXPool();
    BuildMusicPlayer();
    BuildJinglePlayer();
    m_aEffectList.clear();
}

void GameAudioManager::OnDestroy() {
    // The players are the manager's: they go with it.
    if (eng::World::HasCurrent()) {
        eng::World& world = eng::World::Current();
        for (auto& player : m_aSFXAudioPool) world.Destroy(player.Get());
        world.Destroy(m_goMusic.Get());
        world.Destroy(m_goJingle.Get());
    }
    if (s_rCurrent.Get() == this) s_rCurrent.Reset();
}

void GameAudioManager::BuildSFXPool() {
    eng::World& world = eng::World::Current();
    std::string name;
    for (int i = 0; i < Types::s_iPoolSize_AudioSFX; ++i) {
        name = "SFX_Pool_" + std::to_string(i);
        eng::GameObject* player = world.CreateObject(name);
        auto* source = player->AddComponent<eng::AudioSource>();
        source->SetOutputGroup(m_SFX);
        source->SetSpatialBlend(kPoolSpatialBlend);
        source->SetDistanceRange(kPoolMinDistance, kPoolMaxDistance);
        // The engine's roll-off is always linear and it has no spread: a 0.5 degree spread is
        // a point source anyway.
        world.KeepAlive(player);
        m_aSFXAudioPool[i] = player;
        m_aSFXSources[i] = source;
    }
    m_iSFXAudioPoolIndex = 0;
}

namespace {
// A flat player kept for the whole run. The engine has no per-source effects or reverb zones to
// bypass: what it plays reaches the mixer dry, as a bypassed source would.
eng::AudioSource* BuildFlatPlayer(const char* sName, eng::AudioGroup group, bool bLoop,
                                  eng::Ref<eng::GameObject>& goOut) {
    eng::World& world = eng::World::Current();
    eng::GameObject* go = world.CreateObject(sName);
    auto* source = go->AddComponent<eng::AudioSource>();
    source->SetOutputGroup(group);
    source->SetLoop(bLoop);
    source->SetSpatialBlend(0.0f);
    source->SetDistanceRange(kMusicMinDistance, kMusicMaxDistance);
    world.KeepAlive(go);
    goOut = go;
    return source;
}
}  // namespace

void GameAudioManager::BuildMusicPlayer() {
    m_gcActiveMusicAudioSource = BuildFlatPlayer("AUDIO_Music", m_Music, true, m_goMusic);
}

void GameAudioManager::BuildJinglePlayer() {
    // In the music's group, so the music volume and mute govern it; plays once.
    m_gcJingleAudioSource = BuildFlatPlayer("AUDIO_Jingle", m_Music, false, m_goJingle);
}

GameAudioManager* GameAudioManager::Current() { return s_rCurrent.Get(); }

void GameAudioManager::SetRoomOriginSource(RoomOriginSource source) {
    s_pRoomOriginSource = source ? source : &WorldOrigin;
}

// ---- sound effects -----------------------------------------------------------------------------

const eng::AudioClipRef* GameAudioManager::ClipFor(EGameSFX iSFX) const {
    const int i = static_cast<int>(iSFX);
    return i >= 0 && i < s_iNumSFX ? m_aClipTable[i] : nullptr;
}

eng::AudioSource* GameAudioManager::PoolPlayer(int i) const {
    return i >= 0 && i < Types::s_iPoolSize_AudioSFX ? m_aSFXSources[i].Get() : nullptr;
}

void GameAudioManager::PlayAudio(EGameSFX iSFX) {
    if (!m_bIsSetup) return;
    PlayAudioAtLocation(eng::Vec3(s_pRoomOriginSource(), 0.0f), iSFX);
}

void GameAudioManager::PlayAudioAtLocation(eng::Vec3 vPos, EGameSFX iSFX) {
    if (!m_bIsSetup) return;
    if (std::find(m_aEffectList.begin(), m_aEffectList.end(), iSFX) != m_aEffectList.end()) return;
    m_aEffectList.push_back(iSFX);

    // Strict rotation: the player whose turn it is gets cut off, whatever it still plays.
    if (eng::AudioSource* player = m_aSFXSources[m_iSFXAudioPoolIndex].Get()) {
        player->Stop();
        // An id without a clip (_SFX_IMPACT_BULLET_LARGE, or one outside the table) takes its
        // turn and its frame slot but starts nothing: replaying whatever clip that player last
        // held would be a random sound.
        const eng::AudioClipRef* clip = ClipFor(iSFX);
        if (clip) {
            player->SetClip(clip->Get());
            player->transform().SetPosition(vPos);
            player->Play();
        }
    }
    m_iSFXAudioPoolIndex = (m_iSFXAudioPoolIndex + 1) % Types::s_iPoolSize_AudioSFX;
}

void GameAudioManager::NextFrame() { m_aEffectList.clear(); }

// ---- music -------------------------------------------------------------------------------------

const eng::AudioClip* GameAudioManager::TrackClip(EGameMusic iTrackIndex) const {
    switch (iTrackIndex) {
        case EGameMusic::_QUELLAN_MAIN_MENU: return m_acQuellanMusic_MainMenu.Get();
        case EGameMusic::_QUELLAN_INGAME: return m_acQuellanMusic_InGame.Get();
        case EGameMusic::_BRAKKUS_INGAME: return m_acBrakkusMusic_InGame.Get();
    }
    return nullptr;
}

const eng::AudioClip* GameAudioManager::SoundingMusic() const {
    const eng::AudioSource* music = MusicPlayer();
    return music && music->IsPlaying() ? music->Clip() : nullptr;
}

void GameAudioManager::PlayMusic(EGameMusic iTrackIndex) {
    eng::AudioSource* music = MusicPlayer();
    if (!music) return;
    // A value outside the list keeps the current clip.
    if (const eng::AudioClip* clip = TrackClip(iTrackIndex)) music->SetClip(clip);
    // A fade still running goes on fading the new track (m_bCanFadeMusic is left alone).
    music->SetVolume(1.0f);
    music->Play();
}

void GameAudioManager::StopMusic() {
    if (eng::AudioSource* music = MusicPlayer()) music->Stop();
}

void GameAudioManager::PauseMusic() {
    if (eng::AudioSource* music = MusicPlayer()) music->Pause();
}

void GameAudioManager::UnPauseMusic() {
    if (eng::AudioSource* music = MusicPlayer()) music->UnPause();
}

uint64_t GameAudioManager::FadeMusicOut(float fTime, bool bUseUITimer) {
    m_bCanFadeMusic = true;
    m_bMusicFadingOut = true;
    // The first step runs now, like the start of a routine; the rest once a frame.
    if (!FadeMusicStep(fTime, bUseUITimer) || !eng::World::HasCurrent()) {
        m_bMusicFadingOut = false;
        return 0;
    }
    eng::World& world = eng::World::Current();
    // Started from a frame hook, the routine phase of this same frame would take a second step.
    const uint64_t iStartFrame = world.FrameCount();
    const uint64_t iGeneration = m_iMusicFadeGeneration;
    return world.StartRoutine(this, [this, fTime, bUseUITimer, iStartFrame, iGeneration] {
        if (iGeneration != m_iMusicFadeGeneration) return false;  // the music started afresh since
        if (eng::World::Current().FrameCount() == iStartFrame) return true;
        if (FadeMusicStep(fTime, bUseUITimer)) return true;
        m_bMusicFadingOut = false;
        return false;
    });
}

bool GameAudioManager::FadeMusicStep(float fTime, bool bUseUITimer) {
    eng::AudioSource* music = MusicPlayer();
    if (!music) return false;
    if (music->Volume() > 0.0f) {
        const float dt = bUseUITimer ? TimerManager::fUIDeltaTime() : TimerManager::fGameDeltaTime();
        // A fade of no length is a cut.
        const float step = fTime > 0.0f ? dt / fTime : 1.0f;
        music->SetVolume(music->Volume() - step);
        if (m_bCanFadeMusic) return true;
    }
    music->Stop();
    return false;
}

bool GameAudioManager::FadeMusicInStep(float fTime) {
    eng::AudioSource* music = MusicPlayer();
    // Stopped, or a fade-out has begun: that one has the say.
    if (!music || m_bMusicFadingOut || (!music->IsPlaying() && !music->IsPaused())) return false;
    if (music->IsPaused()) return true;
    const float volume = music->Volume() + TimerManager::fUIDeltaTime() / fTime;
    music->SetVolume(std::min(volume, 1.0f));
    return volume < 1.0f;
}

void GameAudioManager::PlayFrontEndMusic(float fFadeIn) {
    eng::AudioSource* music = MusicPlayer();
    const eng::AudioClip* clip = TrackClip(EGameMusic::_QUELLAN_MAIN_MENU);
    if (!music || !clip) return;
    const bool bAlreadyPlaying = music->Clip() == clip && music->IsPlaying();
    if (bAlreadyPlaying && !m_bMusicFadingOut) return;
    // Whatever fade ran belongs to the music before: it ends without touching this track.
    ++m_iMusicFadeGeneration;
    m_bMusicFadingOut = false;
    m_bCanFadeMusic = false;
    if (!bAlreadyPlaying) {
        music->SetClip(clip);
        music->SetVolume(fFadeIn > 0.0f ? 0.0f : 1.0f);
        music->Play();
    }
    if (music->Volume() >= 1.0f || fFadeIn <= 0.0f || !eng::World::HasCurrent()) {
        music->SetVolume(1.0f);
        return;
    }
    const uint64_t iGeneration = m_iMusicFadeGeneration;
    eng::World::Current().StartRoutine(this, [this, fFadeIn, iGeneration] {
        return iGeneration == m_iMusicFadeGeneration && FadeMusicInStep(fFadeIn);
    });
}

void GameAudioManager::PlayJingle(EGameJingle iJingle) {
    eng::AudioSource* jingle = JinglePlayer();
    const eng::AudioClip* clip = nullptr;
    switch (iJingle) {
        case EGameJingle::_GAME_OVER: clip = m_acJingle_GameOver.Get(); break;
        case EGameJingle::_NEW_HIGH_SCORE: clip = m_acJingle_NewHighScore.Get(); break;
    }
    if (!jingle || !clip) return;
    jingle->Stop();
    jingle->SetClip(clip);
    jingle->SetVolume(1.0f);
    jingle->Play();
    // The music makes way: a fade of its own replaces any slower one still running.
    eng::AudioSource* music = MusicPlayer();
    if (!music || !music->IsPlaying()) return;
    ++m_iMusicFadeGeneration;
    FadeMusicOut(s_fJingleDuckSeconds, true);
}

void GameAudioManager::FadeMusicOutForGameOver() { FadeMusicOut(kGameOverFadeSeconds, true); }

void GameAudioManager::FadeMusicOutInstant() {
    m_bCanFadeMusic = false;
    StopMusic();
}

// ---- volumes -----------------------------------------------------------------------------------

eng::AudioMixer* GameAudioManager::Mixer() const {
    if (!m_Master || m_iMixerSystemSerial == 0) return m_Master;
    // Taken from an audio system: only while that system still runs.
    eng::AudioSystem* audio = eng::AudioSystem::Current();
    return audio && audio->Serial() == m_iMixerSystemSerial ? m_Master : nullptr;
}

void GameAudioManager::MuteMusic(bool bState) {
    if (eng::AudioMixer* mixer = Mixer())
        mixer->SetFloat(kParamMusic, bState ? s_fVOL_Muted : GameGlobals::s_fVOL_Music);
}

void GameAudioManager::MuteSFX(bool bState) {
    if (eng::AudioMixer* mixer = Mixer()) mixer->SetFloat(kParamSFX, bState ? s_fVOL_Muted : GameGlobals::s_fVOL_SFX);
}

float GameAudioManager::SliderToAttenuation(float fSlider) {
    const float e = Easing::EaseInOut(1.0 - static_cast<double>(fSlider), EEasingType::Sine);
    const float a = -kCurveRange * e + Types::s_fVOL_MaxAttenuation;
    // NaN (a broken slider value) counts as off too.
    return a <= kCurveOffThreshold || std::isnan(a) ? Types::s_fVOL_MinAttenuation : a;
}

void GameAudioManager::ApplySlider(float fVal, float& fSliderField, float& fVolField, const char* sParameter,
                                   std::string_view sVolKey, std::string_view sSliderKey) {
    eng::AudioMixer* mixer = Mixer();
    if (!mixer) return;  // the setters need the mixer
    fSliderField = fVal;
    fVolField = SliderToAttenuation(fVal);
    mixer->SetFloat(sParameter, fVolField);
    eng::PrefsStore& store = GameGlobals::Store();
    store.SetFloat(sVolKey, fVolField);
    store.SetFloat(sSliderKey, fSliderField);
}

void GameAudioManager::SetMasterVol(float fVal) {
    ApplySlider(fVal, GameGlobals::s_fUI_SliderMaster, GameGlobals::s_fVOL_Master, kParamMaster,
                GameGlobals::s_sKEY_MasterVol, GameGlobals::s_sKEY_MasterVolSlider);
}

void GameAudioManager::SetMusicVol(float fVal) {
    ApplySlider(fVal, GameGlobals::s_fUI_SliderMusic, GameGlobals::s_fVOL_Music, kParamMusic,
                GameGlobals::s_sKEY_MusicVol, GameGlobals::s_sKEY_MusicVolSlider);
}

void GameAudioManager::SetSFXVol(float fVal) {
    ApplySlider(fVal, GameGlobals::s_fUI_SliderSFX, GameGlobals::s_fVOL_SFX, kParamSFX, GameGlobals::s_sKEY_SFXVol,
                GameGlobals::s_sKEY_SFXVolSlider);
}

void GameAudioManager::LoadUserPrefs() {
    if (eng::AudioMixer* mixer = Mixer()) {
        // Stored attenuations are read (kept within -80 .. -0.5 dB) once volumes were stored;
        // a first run stores the current ones instead and leaves the sliders unwritten.
        const bool bStored = GameGlobals::LoadVolumePrefs();
        mixer->SetFloat(kParamMaster, GameGlobals::s_fVOL_Master);
        mixer->SetFloat(kParamMusic, GameGlobals::s_fVOL_Music);
        mixer->SetFloat(kParamSFX, GameGlobals::s_fVOL_SFX);
        if (!bStored) {
            eng::PrefsStore& store = GameGlobals::Store();
            store.SetFloat(GameGlobals::s_sKEY_MasterVol, GameGlobals::s_fVOL_Master);
            store.SetFloat(GameGlobals::s_sKEY_MusicVol, GameGlobals::s_fVOL_Music);
            store.SetFloat(GameGlobals::s_sKEY_SFXVol, GameGlobals::s_fVOL_SFX);
        }
    }
    // Every effect's clip is looked up now, so the first time a sound plays in a level it
    // reads no file and allocates nothing.
    for (const eng::AudioClipRef* clip : m_aClipTable)
        if (clip) clip->Get();
    m_bIsSetup = true;
}
