#pragma once
// The engine's sound: one mixer, a pool of output channels, a clip cache by asset name and the
// per-frame gain pass. Main thread only.
//
// Set-up (the app does this once):
//     AudioSystem audio;            // becomes AudioSystem::Current()
//     audio.Init(headless);         // SDL_mixer, or the null back end
//     world.AddSystem(&audio);      // the gain pass runs in OnFrameEnd
//
// Gain of a sounding voice = master x group x voice volume x spatial gain, where the spatial
// gain mixes the flat share with the linear distance roll-off from the listener. It is worked
// out once a frame (after the late-frame hooks, so volume fades set during the frame are
// heard the same frame) and sent to the channel only when it changed. The same pass notices
// finished one-shots and frees their channels.
//
// Clips by asset name: "sfx/door_shut" is <asset root>/Audio/sfx/door_shut.wav, or .ogg when
// there is no .wav; a name that ends in .wav or .ogg names its file exactly. Names are
// relative, with '/' between folders; ".." and absolute paths are refused. A clip that cannot be
// loaded is logged once and reads as null from then on (a voice with no clip plays nothing).
//
// Output: the SDL_mixer back end when a sound device opens; otherwise one info line and the null
// back end, which plays nothing and records what was played (Recorder()). Headless runs use the
// null back end directly.
//
// Steady play allocates nothing: channels, records and the cache are made up front or on first
// use of a clip.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioVoice.h"
#include "Engine/Core/EngineSystem.h"
#include "Engine/Core/Math.h"

namespace eng {

class NullAudioBackend;
class Transform;

class AudioSystem : public EngineSystem {
public:
    /// 32 pooled effect players, the music, and room for the sources scene objects own.
    static constexpr int kDefaultChannels = 64;
    /// When every channel sounds, the pool doubles up to this many (logged); past it a new
    /// sound is dropped with one warning.
    static constexpr int kMaxChannels = 256;

    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The system of this run (the one made last and still alive), or null.
    static AudioSystem* Current();

    /// Opens the sound output: the null back end when `headless`, else SDL_mixer at 44.1 kHz
    /// stereo with 1024-frame buffers, falling back to the null back end (one info line) when
    /// no device opens. Call once, before any clip is loaded; until then the system runs on the
    /// null back end.
    void Init(bool headless, int channelCount = kDefaultChannels);
    /// Same with a back end of the caller's choosing (tests); null or failing -> null back end.
    void Init(std::unique_ptr<AudioBackend> backend, int channelCount = kDefaultChannels);
    bool IsInitialised() const { return m_initialised; }

    AudioBackend& Backend() { return *m_backend; }
    const char* BackendName() const { return m_backend->Name(); }
    /// The null back end's record, or null when a real device plays.
    NullAudioBackend* Recorder() { return m_recorder; }
    AudioMixer& Mixer() { return m_mixer; }
    const AudioMixer& Mixer() const { return m_mixer; }
    /// Identifies this system among all made in the process (never 0, never reused).
    uint64_t Serial() const { return m_serial; }

    // ---- clips -------------------------------------------------------------------------------
    /// The folder that holds Audio/; empty (the default) means AssetPaths::Root().
    void SetAssetRoot(std::string root) { m_assetRoot = std::move(root); }
    /// Cached after the first call; a hit allocates nothing. Null when missing or broken.
    const AudioClip* LoadClip(std::string_view name);

    // ---- listener ----------------------------------------------------------------------------
    /// Where positional sounds are heard from (the game puts it on the camera).
    void SetListener(Vec3 position) { m_listener = position; }
    /// Follows a transform instead (AudioListener does this); nullptr goes back to the fixed
    /// position. The transform must stay alive until it is cleared.
    void SetListenerTransform(const Transform* transform) { m_listenerTransform = transform; }
    const Transform* ListenerTransform() const { return m_listenerTransform; }
    Vec3 ListenerPosition() const;

    // ---- channels ----------------------------------------------------------------------------
    int ChannelCount() const { return static_cast<int>(m_channels.size()); }
    int ChannelsInUse() const { return m_channelsInUse; }
    /// Stops every sounding voice.
    void StopAll();

    // ---- frame -------------------------------------------------------------------------------
    /// The frame pass: advances the null back end's clock by `frameSeconds`, frees the channels
    /// of finished sounds and sends every sounding voice its gain. OnFrameEnd calls it with the
    /// world's unscaled frame time (sound does not slow with the game clock).
    void Update(float frameSeconds);

    int Order() const override { return 100; }
    void OnFrameEnd() override;

private:
    friend class AudioVoice;
    struct Channel {
        AudioVoice* voice = nullptr;  // the voice sounding on it, or null when free
        float gain = 0.0f;            // last sent to the back end
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    void UseBackend(std::unique_ptr<AudioBackend> backend, int channelCount);
    void FreeClips();
    std::unique_ptr<AudioClip> LoadClipFile(std::string_view name);
    float ComputeGain(const AudioVoice& voice, Vec3 listener) const;

    // Called by AudioVoice.
    bool StartVoice(AudioVoice& voice);
    void StopVoice(AudioVoice& voice);
    void PauseVoice(AudioVoice& voice);
    void UnPauseVoice(AudioVoice& voice);
    void MoveVoice(int channel, AudioVoice& to);
    bool IsVoiceSounding(const AudioVoice& voice) const;
    float ChannelGain(int channel) const { return m_channels[channel].gain; }
    int AcquireChannel();
    void ReleaseChannel(int channel);

    std::unique_ptr<AudioBackend> m_backend;
    NullAudioBackend* m_recorder = nullptr;
    bool m_initialised = false;
    uint64_t m_serial = 0;
    AudioMixer m_mixer;
    std::vector<Channel> m_channels;
    int m_channelsInUse = 0;
    int m_nextChannel = 0;  // search starts here, so a just-freed channel is not reused at once
    bool m_reportedFull = false;
    Vec3 m_listener{};
    const Transform* m_listenerTransform = nullptr;
    std::string m_assetRoot;
    std::unordered_map<std::string, std::unique_ptr<AudioClip>, NameHash, std::equal_to<>> m_clips;
};

}  // namespace eng
