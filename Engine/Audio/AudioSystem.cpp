#include "Engine/Audio/AudioSystem.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "Engine/Audio/AudioGain.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Audio/SdlMixerBackend.h"
#include "Engine/Core/Log.h"

namespace eng {

namespace {

// Gains closer than this are the same to the ear (and to Mix_Volume's 128 steps).
constexpr float kGainEpsilon = 1e-4f;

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

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, int channelCount) {
    OpenOrFallBack(std::move(backend), std::max(1, channelCount));
}

AudioSystem::~AudioSystem() {
    StopAll();
    for (auto& [name, clip] : m_clips)
        if (clip) m_backend->FreeClip(*clip);
    m_clips.clear();
    m_backend->Close();
}

std::unique_ptr<AudioSystem> AudioSystem::CreateWithDevice(int channelCount) {
    return std::make_unique<AudioSystem>(std::make_unique<SdlMixerBackend>(), channelCount);
}

std::unique_ptr<AudioSystem> AudioSystem::CreateNull(int channelCount) {
    return std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>(), channelCount);
}

void AudioSystem::OpenOrFallBack(std::unique_ptr<AudioBackend> backend, int channelCount) {
    std::string error;
    if (!backend || !backend->Open(channelCount, error)) {
        // The game runs without sound rather than not at all.
        Log::Warning(std::string("Audio: no sound device (") + (error.empty() ? "none given" : error) +
                     "); running silent");
        backend = std::make_unique<NullAudioBackend>();
        backend->Open(channelCount, error);
    }
    m_backend = std::move(backend);
    m_recorder = dynamic_cast<NullAudioBackend*>(m_backend.get());
    m_channels.assign(channelCount, Channel{});
}

// ---- clips ---------------------------------------------------------------------------------

const AudioClip* AudioSystem::LoadClip(std::string_view name) {
    if (auto found = m_clips.find(name); found != m_clips.end()) return found->second.get();
    auto clip = LoadClipFile(name);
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
    std::filesystem::path base = std::filesystem::path(m_assetRoot) / "Audio" / std::string(name);
    std::vector<std::string> candidates;
    if (HasSoundExtension(name)) {
        candidates.push_back(base.string());
    } else {
        candidates.push_back(base.string() + ".wav");
        candidates.push_back(base.string() + ".ogg");
    }
    for (const std::string& path : candidates) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        std::string error;
        auto clip = m_backend->LoadClip(std::string(name), path, error);
        if (!clip) Log::Error("Audio: cannot load clip '" + std::string(name) + "' from " + path + ": " + error);
        return clip;
    }
    std::string looked = candidates.front();
    if (candidates.size() > 1) looked += " or .ogg";
    Log::Error("Audio: no sound file for clip '" + std::string(name) + "' (looked for " + looked + ")");
    return nullptr;
}

// ---- voices --------------------------------------------------------------------------------

AudioVoice AudioSystem::CreateVoice(AudioGroup group) { return AudioVoice(this, AcquireChannel(group)); }

int AudioSystem::AcquireChannel(AudioGroup group) {
    auto free = std::find_if(m_channels.begin(), m_channels.end(), [](const Channel& c) { return !c.taken; });
    int index = static_cast<int>(free - m_channels.begin());
    if (free == m_channels.end()) {
        int grown = ChannelCount() * 2;
        Log::Info("Audio: all " + std::to_string(ChannelCount()) + " channels taken; growing to " +
                  std::to_string(grown));
        m_backend->SetChannelCount(grown);
        m_channels.resize(grown);
    }
    m_channels[index] = Channel{};
    m_channels[index].taken = true;
    m_channels[index].group = group;
    ++m_voicesInUse;
    return index;
}

void AudioSystem::ReleaseChannel(int channel) {
    Stop(channel);
    m_channels[channel] = Channel{};
    --m_voicesInUse;
}

float AudioSystem::ComputeGain(const Channel& channel) const {
    float distance = Vec3::Distance(channel.position, m_listener);
    float spatial = SpatialGain(channel.spatialBlend, LinearRolloff(distance, channel.minDistance, channel.maxDistance));
    float gain = m_mixer.GroupGain(channel.group) * channel.volume * spatial;
    return gain > 0.0f ? std::min(gain, 1.0f) : 0.0f;  // NaN from bad settings reads as silence
}

void AudioSystem::Play(int index) {
    Channel& channel = At(index);
    if (channel.sounding) Stop(index);
    if (!channel.clip) return;
    channel.gain = ComputeGain(channel);
    m_backend->Play(index, *channel.clip, channel.loop, channel.gain);
    channel.sounding = true;
    channel.paused = false;
}

void AudioSystem::Stop(int index) {
    Channel& channel = At(index);
    if (!channel.sounding) return;
    m_backend->Stop(index);
    channel.sounding = false;
    channel.paused = false;
}

void AudioSystem::Pause(int index) {
    Channel& channel = At(index);
    if (!channel.sounding || channel.paused) return;
    m_backend->Pause(index);
    channel.paused = true;
}

void AudioSystem::UnPause(int index) {
    Channel& channel = At(index);
    if (!channel.sounding || !channel.paused) return;
    m_backend->Resume(index);
    channel.paused = false;
}

void AudioSystem::StopAll() {
    for (int i = 0; i < ChannelCount(); ++i) Stop(i);
}

// ---- frame ---------------------------------------------------------------------------------

void AudioSystem::Update(Vec3 listenerPosition, float frameSeconds) {
    m_listener = listenerPosition;
    m_backend->AdvanceTime(frameSeconds);
    for (int i = 0; i < ChannelCount(); ++i) {
        Channel& channel = m_channels[i];
        if (!channel.sounding) continue;
        if (!m_backend->IsSounding(i)) {  // a one-shot reached its end
            channel.sounding = false;
            channel.paused = false;
            continue;
        }
        float gain = ComputeGain(channel);
        if (std::fabs(gain - channel.gain) > kGainEpsilon) {
            channel.gain = gain;
            m_backend->SetGain(i, gain);
        }
    }
}

}  // namespace eng
