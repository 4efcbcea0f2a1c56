#pragma once
// Sound through SDL_mixer: 44.1 kHz stereo, 1024-frame buffers (23 ms), mixed in 32-bit float so
// the sum of many channels never clamps inside the mixer; the post-mix BusLimiter then keeps it
// under full scale. Clips load as Mix_Chunks (WAV or Ogg Vorbis), converted once to the device
// format. A channel's gain is its Mix_Volume (128 steps).
//
// Any SDL audio driver works, including "dummy" (nothing heard) and "disk" (SDL_AUDIODRIVER=disk
// writes the mix as raw float stereo to SDL_DISKAUDIOFILE, default sdlaudio.raw). The disk driver
// paces itself in real time, so a headless run faster than real time records its sounds closer
// together than they were played.
//
// Channels are numbered by the AudioSystem (never "any free channel"), so a channel whose sound
// ended stays ours until the system's frame pass frees it.
//
// No pitch: SDL_mixer cannot resample a playing channel, and nothing in the game needs it.
#include <memory>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/BusLimiter.h"

namespace eng {

class SdlMixerBackend : public AudioBackend {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kBufferFrames = 1024;

    SdlMixerBackend() = default;
    ~SdlMixerBackend() override;

    const char* Name() const override { return "SDL_mixer"; }
    bool Open(int channelCount, std::string& error) override;
    void Close() override;
    void SetChannelCount(int channelCount) override;
    std::unique_ptr<AudioClip> LoadClip(const std::string& name, const std::string& path, std::string& error) override;
    void FreeClip(AudioClip& clip) override;
    void Play(int channel, const AudioClip& clip, bool loop, float gain) override;
    void Stop(int channel) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void SetGain(int channel, float gain) override;
    bool IsSounding(int channel) const override;

    /// The post-mix limiter (null until open, or when the output is not float).
    const BusLimiter* Limiter() const { return m_floatOutput ? m_limiter.get() : nullptr; }

private:
    static void PostMix(void* self, unsigned char* stream, int length);

    bool m_open = false;
    int m_outputChannels = 2;
    int m_frequency = kFrequency;
    bool m_floatOutput = true;
    int m_bytesPerSample = 4;
    std::unique_ptr<BusLimiter> m_limiter;  // touched only by the audio thread once open
};

}  // namespace eng
