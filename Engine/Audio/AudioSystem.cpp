/*
 * Plays voices on a growable table of channels in front of a back end that makes the sound. A
 * voice's Play reaches StartVoice, which takes a channel and starts the clip; Update then works
 * out gains and takes back channels whose sound has ended. Voice and channel point at each other,
 * and StartVoice, MoveVoice and ReleaseChannel keep both links in step. Each change of back end
 * brings a new serial, which marks older clip pointers as stale. Shutting down runs StopAll,
 * FreeClips, Close in that order, because clips are freed through the back end that loaded them.
 */
#include "Engine/Audio/AudioSystem.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "Engine/Audio/AudioGain.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Audio/SdlMixerBackend.h"
#include "Engine/Core/AssetPaths.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"

namespace eng {

namespace {

AudioSystem* g_current = nullptr;
// Starts at 1 because a stored serial of 0 stands for "no system" in voices and clip refs.
std::atomic<uint64_t> g_nextSerial{1};

// Gains closer than this are the same to the ear (and to Mix_Volume's 128 steps).
constexpr float kGainEpsilon = 1e-4f;

// Only the name is lowered before comparing, so the suffixes passed in must be lower case:
// "Hit.WAV" matches ".wav".
bool HasSoundExtension(std::string_view name) {
    auto endsWith = [&](std::string_view ext) {
        if (name.size() < ext.size()) return false;
        for (size_t i = 0; i < ext.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(name[name.size() - ext.size() + i])) != ext[i]) return false;
        return true;
    };
    return endsWith(".wav") || endsWith(".ogg");
}

bool IsSafeAssetName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find(':') != std::string_view::npos)
        return false;
    size_t start = 0;
    // With <= a trailing slash still yields one last, empty part, which is refused: for "sfx/"
    // start reaches 4, the size. After a normal last part start is size + 1 and the loop ends.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

// ---- life ----------------------------------------------------------------------------------

AudioSystem::AudioSystem() {
    // Usable at once (silently) so that nothing has to check whether Init ran.
    UseBackend(std::make_unique<NullAudioBackend>(), kDefaultChannels);
    g_current = this;
}

AudioSystem::~AudioSystem() {
    StopAll();
    FreeClips();
    m_backend->Close();
    // A system made later may have taken the slot, and destroying this one must not clear that.
    if (g_current == this) g_current = nullptr;
}

AudioSystem* AudioSystem::Current() { return g_current; }

void AudioSystem::Init(bool headless, int channelCount) {
    if (headless) {
        Log::Info("Audio: headless run, sound is off");
        Init(std::make_unique<NullAudioBackend>(), channelCount);
    } else {
        Init(std::make_unique<SdlMixerBackend>(), channelCount);
    }
}

void AudioSystem::Init(std::unique_ptr<AudioBackend> backend, int channelCount) {
    if (m_initialised) Log::Warning("Audio: Init called again; every sound stops and clips reload");
    // Whatever played or was loaded belongs to the old output.
    StopAll();
    // Must come before Close and before m_backend is replaced, since the clips belong to this back
    // end.
    FreeClips();
    m_backend->Close();
    // At least 1, because AcquireChannel grows by doubling and would never get away from 0.
    UseBackend(std::move(backend), std::clamp(channelCount, 1, kMaxChannels));
    m_initialised = true;
}

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend, int channelCount) {
    std::string error;
    // A null back end skips Open, so the error stays empty and the log says "none given".
    if (!backend || !backend->Open(channelCount, error)) {
        // The game runs on without sound rather than not at all.
        Log::Info(std::string("Audio: no sound device (") + (error.empty() ? "none given" : error) +
                  "); playing silent");
        backend = std::make_unique<NullAudioBackend>();
        backend->Open(channelCount, error);
    }
    m_backend = std::move(backend);
    // Points into the object m_backend owns, so it has to be set again with each new back end.
    m_recorder = dynamic_cast<NullAudioBackend*>(m_backend.get());
    // Drops the old voice links without telling the voices, so StopAll must have run before.
    m_channels.assign(channelCount, Channel{});
    // Room for the largest pool, so the resize in AcquireChannel never reallocates.
    m_channels.reserve(kMaxChannels);
    m_channelsInUse = 0;
    m_nextChannel = 0;
    m_reportedFull = false;
    m_serial = g_nextSerial++;  // clips and clip refs of an earlier output are stale now
}

// Failed loads are null entries and are skipped here; clearing them means their names are tried
// again. The clips die with the map, so no channel may still be playing one.
void AudioSystem::FreeClips() {
    for (auto& [name, clip] : m_clips)
        if (clip) m_backend->FreeClip(*clip);
    m_clips.clear();
}

// ---- clips ---------------------------------------------------------------------------------

const AudioClip* AudioSystem::LoadClip(std::string_view name) {
    // The map's hash and comparison accept a string_view, so a hit builds no string. A hit may
    // also be a remembered failure, which returns null.
    if (auto found = m_clips.find(name); found != m_clips.end()) return found->second.get();
    auto clip = LoadClipFile(name);
    // Taken before the move below empties `clip`.
    const AudioClip* result = clip.get();
    m_clips.emplace(std::string(name), std::move(clip));  // failures are cached too: logged once
    return result;
}

std::unique_ptr<AudioClip> AudioSystem::LoadClipFile(std::string_view name) {
    if (!IsSafeAssetName(name)) {
        Log::Error("Audio: bad clip name '" + std::string(name) +
                   "' (expected a relative asset name such as \"sfx/door_shut\")");
        return nullptr;
    }
    const std::string& root = m_assetRoot.empty() ? AssetPaths::Root() : m_assetRoot;
    std::string base = (std::filesystem::path(root) / "Audio" / std::string(name)).string();
    std::vector<std::string> candidates;
    if (HasSoundExtension(name)) {
        candidates.push_back(base);
    } else {
        candidates.push_back(base + ".wav");
        candidates.push_back(base + ".ogg");
    }
    for (const std::string& path : candidates) {
        std::error_code ec;
        // The error_code form makes a file system error count as "not a file" instead of throwing.
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        std::string error;
        auto clip = m_backend->LoadClip(std::string(name), path, error);
        if (!clip) Log::Error("Audio: cannot load clip '" + std::string(name) + "' from " + path + ": " + error);
        // The first file that exists decides: if a .wav is there but fails to load, the .ogg is
        // not tried.
        return clip;
    }
    std::string looked = candidates.front();
    if (candidates.size() > 1) looked += " or .ogg";
    Log::Error("Audio: no sound file for clip '" + std::string(name) + "' (looked for " + looked + ")");
    return nullptr;
}

const AudioClip* AudioClipRef::Get() const {
    AudioSystem* system = AudioSystem::Current();
    if (!system || m_name.empty()) return nullptr;
    // While the serial matches, the stored pointer is used as it is, a null from a failed load
    // included. After Init or with another system it may point at a freed clip, so the name is
    // looked up again.
    if (m_systemSerial != system->Serial()) {
        m_clip = system->LoadClip(m_name);
        m_systemSerial = system->Serial();
    }
    return m_clip;
}

void AudioClipRef::SetName(std::string name) {
    m_name = std::move(name);
    m_clip = nullptr;
    // No system has serial 0, so the next Get looks up the new name.
    m_systemSerial = 0;
}

// ---- listener ------------------------------------------------------------------------------

Vec3 AudioSystem::ListenerPosition() const {
    return m_listenerTransform ? m_listenerTransform->Position() : m_listener;
}

// ---- channels ------------------------------------------------------------------------------

int AudioSystem::AcquireChannel() {
    // Searches round from m_nextChannel: of 64 channels starting at 63 it tries 63, 0, 1 and so
    // on. The channel is counted as in use before it has a voice, so the caller must set one.
    int count = ChannelCount();
    for (int i = 0; i < count; ++i) {
        int channel = (m_nextChannel + i) % count;
        if (!m_channels[channel].voice) {
            m_nextChannel = (channel + 1) % count;
            ++m_channelsInUse;
            return channel;
        }
    }
    if (count >= kMaxChannels) {
        if (!m_reportedFull) {
            Log::Warning("Audio: all " + std::to_string(count) + " channels are sounding; new sounds are dropped");
            // Stays set until UseBackend, so a crowded scene logs one warning rather than one per
            // dropped sound.
            m_reportedFull = true;
        }
        return -1;
    }
    // A pool of 64 goes to 128, then 256; one of 100 goes to 200, then 256.
    int grown = std::min(count * 2, kMaxChannels);
    Log::Info("Audio: all " + std::to_string(count) + " channels are sounding; growing to " + std::to_string(grown));
    m_backend->SetChannelCount(grown);
    m_channels.resize(grown);
    // All old channels are taken, so `count` is the first new one and is handed out now. Growing
    // from 1 to 2 stores 2 here, which the remainder in the search turns back into 0.
    m_nextChannel = count + 1;
    ++m_channelsInUse;
    return count;
}

// Clears both links but does not touch the back end, so the sound must have been stopped or have
// ended. The channel must be in use, or the count would drift.
void AudioSystem::ReleaseChannel(int channel) {
    Channel& c = m_channels[channel];
    if (AudioVoice* voice = c.voice) {
        voice->m_system = nullptr;
        voice->m_channel = -1;
        voice->m_paused = false;
    }
    c = Channel{};
    --m_channelsInUse;
}

float AudioSystem::ComputeGain(const AudioVoice& voice, Vec3 listener) const {
    float gain = m_mixer.GroupGain(voice.m_group) * voice.m_volume;
    // A flat voice skips this, so its position has no effect: group gain 0.5 and volume 0.8 give
    // 0.4 anywhere.
    if (voice.m_spatialBlend > 0.0f) {
        float distance = Vec3::Distance(voice.Position(), listener);
        gain *= SpatialGain(voice.m_spatialBlend, LinearRolloff(distance, voice.m_minDistance, voice.m_maxDistance));
    }
    return gain > 0.0f ? std::min(gain, 1.0f) : 0.0f;  // NaN from bad settings reads as silence
}

bool AudioSystem::StartVoice(AudioVoice& voice) {
    // The clip may be freed already, so only the serials are compared and the pointer is not
    // followed.
    if (voice.m_clip && voice.m_clipSerial != m_serial) voice.m_clip = nullptr;  // from an older output
    if (!voice.m_clip) {
        StopVoice(voice);
        return false;
    }
    // A voice that already holds a channel restarts on it, so a replay works even when the pool is
    // full.
    if (voice.m_channel < 0) {
        int channel = AcquireChannel();
        if (channel < 0) return false;
        m_channels[channel].voice = &voice;
        voice.m_system = this;
        voice.m_channel = channel;
    }
    voice.m_paused = false;
    float gain = ComputeGain(voice, ListenerPosition());
    m_channels[voice.m_channel].gain = gain;
    m_backend->Play(voice.m_channel, *voice.m_clip, voice.m_loop, gain);
    return true;
}

void AudioSystem::StopVoice(AudioVoice& voice) {
    if (voice.m_channel < 0 || voice.m_system != this) return;
    // Comes first because ReleaseChannel sets the voice's channel to -1.
    m_backend->Stop(voice.m_channel);
    ReleaseChannel(voice.m_channel);
}

void AudioSystem::PauseVoice(AudioVoice& voice) {
    if (voice.m_channel < 0 || voice.m_paused) return;
    m_backend->Pause(voice.m_channel);
    voice.m_paused = true;
}

void AudioSystem::UnPauseVoice(AudioVoice& voice) {
    if (voice.m_channel < 0 || !voice.m_paused) return;
    m_backend->Resume(voice.m_channel);
    voice.m_paused = false;
}

// Changes the table's link only; MoveFrom has already moved the voice's half.
void AudioSystem::MoveVoice(int channel, AudioVoice& to) { m_channels[channel].voice = &to; }

bool AudioSystem::IsVoiceSounding(const AudioVoice& voice) const {
    return voice.m_channel >= 0 && m_backend->IsSounding(voice.m_channel);
}

void AudioSystem::StopAll() {
    for (int i = 0; i < ChannelCount(); ++i) {
        // Releasing a free channel would lower the in-use count once too often.
        if (!m_channels[i].voice) continue;
        m_backend->Stop(i);
        ReleaseChannel(i);
    }
}

// ---- frame ---------------------------------------------------------------------------------

void AudioSystem::Update(float frameSeconds) {
    // Gains first: they belong to the frame just run (the null back end records them with it),
    // then the back end's clock moves on and what ended in that time gives its channel back.
    if (m_channelsInUse > 0) {
        Vec3 listener = ListenerPosition();
        for (int i = 0; i < ChannelCount(); ++i) {
            Channel& channel = m_channels[i];
            if (!channel.voice) continue;
            float gain = ComputeGain(*channel.voice, listener);
            // A fade's last step to silence is always sent, however small.
            if (std::fabs(gain - channel.gain) > kGainEpsilon || (gain == 0.0f && channel.gain != 0.0f)) {
                // Stored only when sent, so small steps add up: a fade of 0.00004 a frame is sent
                // on the third frame, at a difference of 0.00012.
                channel.gain = gain;
                m_backend->SetGain(i, gain);
            }
        }
    }
    // Runs even with no voice, so the null back end's frame number keeps counting.
    m_backend->AdvanceTime(frameSeconds);
    if (m_channelsInUse == 0) return;
    for (int i = 0; i < ChannelCount(); ++i)
        if (m_channels[i].voice && !m_backend->IsSounding(i)) ReleaseChannel(i);  // a one-shot ended
}

void AudioSystem::OnFrameEnd() {
    // Without a world, a 60 Hz frame is assumed so that one-shots can still end.
    Update(World::HasCurrent() ? World::Current().time().unscaledDeltaTime : 1.0f / 60.0f);
}

}  // namespace eng
