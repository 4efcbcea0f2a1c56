#pragma once
// The engine's sound: one mixer, a channel per voice, a clip cache by asset name, and the
// per-frame gain pass. Main thread only.
//
// Gain of a playing voice = master x group x voice volume x spatial gain, where the spatial gain
// mixes the flat share with the linear distance roll-off from the listener. It is recomputed by
// Update once a frame and sent to the channel only when it changed.
//
// Clips by asset name: "sfx/door_shut" is <asset root>/Audio/sfx/door_shut.wav, or .ogg when
// there is no .wav; a name that already ends in .wav or .ogg names its file exactly. Names are
// relative, with '/' between folders; ".." and absolute paths are refused. A clip that cannot be
// loaded is logged once and reads as nullptr from then on.
//
// Output: the SDL_mixer back end when a sound device opens; otherwise one warning and the null
// back end, which records what was played (Recorder()). Headless runs choose the null one.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioVoice.h"
#include "Engine/Core/Math.h"

namespace eng {

class NullAudioBackend;

class AudioSystem {
public:
    /// 32 pooled effect players, the music, and room for the sources scene objects own. More
    /// voices than this make the system grow its channels (logged; never per frame in practice).
    static constexpr int kDefaultChannels = 64;

    /// Opens `backend`; if that fails, warns once and runs on a null back end instead.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend, int channelCount = kDefaultChannels);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The sound device through SDL_mixer (or the silent fallback).
    static std::unique_ptr<AudioSystem> CreateWithDevice(int channelCount = kDefaultChannels);
    /// No device at all: headless runs and tests.
    static std::unique_ptr<AudioSystem> CreateNull(int channelCount = kDefaultChannels);

    AudioBackend& Backend() { return *m_backend; }
    /// The null back end's record, or nullptr when a real device plays.
    NullAudioBackend* Recorder() { return m_recorder; }
    AudioMixer& Mixer() { return m_mixer; }
    const AudioMixer& Mixer() const { return m_mixer; }

    // ---- clips -------------------------------------------------------------------------------
    /// The folder that holds Audio/ (the game's Assets folder).
    void SetAssetRoot(std::string root) { m_assetRoot = std::move(root); }
    const std::string& AssetRoot() const { return m_assetRoot; }
    /// Cached after the first call; a hit allocates nothing.
    const AudioClip* LoadClip(std::string_view name);

    // ---- voices ------------------------------------------------------------------------------
    AudioVoice CreateVoice(AudioGroup group = AudioGroup::SFX);
    int ChannelCount() const { return static_cast<int>(m_channels.size()); }
    int VoicesInUse() const { return m_voicesInUse; }

    // ---- frame -------------------------------------------------------------------------------
    /// Once a frame: finished one-shots are noticed, then every sounding voice gets its gain
    /// for this listener. `frameSeconds` drives the null back end's clock.
    void Update(Vec3 listenerPosition, float frameSeconds = 1.0f / 60.0f);
    Vec3 ListenerPosition() const { return m_listener; }
    /// Stops every voice (the voices stay valid).
    void StopAll();

private:
    friend class AudioVoice;
    struct Channel {
        bool taken = false;
        bool sounding = false;  // started and not yet stopped or finished
        bool paused = false;
        const AudioClip* clip = nullptr;
        AudioGroup group = AudioGroup::SFX;
        float volume = 1.0f;
        bool loop = false;
        float spatialBlend = 0.0f;
        float minDistance = 1.0f;
        float maxDistance = 500.0f;
        Vec3 position{};
        float gain = 0.0f;  // last sent to the back end
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    void OpenOrFallBack(std::unique_ptr<AudioBackend> backend, int channelCount);
    int AcquireChannel(AudioGroup group);
    void ReleaseChannel(int channel);
    float ComputeGain(const Channel& channel) const;
    void Play(int channel);
    void Stop(int channel);
    void Pause(int channel);
    void UnPause(int channel);
    Channel& At(int channel) { return m_channels[channel]; }
    const Channel& At(int channel) const { return m_channels[channel]; }
    std::unique_ptr<AudioClip> LoadClipFile(std::string_view name);

    std::unique_ptr<AudioBackend> m_backend;
    NullAudioBackend* m_recorder = nullptr;
    AudioMixer m_mixer;
    std::vector<Channel> m_channels;
    int m_voicesInUse = 0;
    Vec3 m_listener{};
    std::string m_assetRoot;
    std::unordered_map<std::string, std::unique_ptr<AudioClip>, NameHash, std::equal_to<>> m_clips;
};

}  // namespace eng
