#include "Engine/Audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "Engine/Core/Log.h"

namespace eng {

SdlMixerBackend::~SdlMixerBackend() { Close(); }

bool SdlMixerBackend::Open(int channelCount, std::string& error) {
    if (m_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Allowed changes 0: SDL converts to whatever the hardware wants, so the mixer and the
    // limiter always see float stereo at 44.1 kHz.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_F32SYS, 2, kBufferFrames, nullptr, 0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::Warning(std::string("Audio: Ogg Vorbis decoding unavailable (") + Mix_GetError() + "); WAV only");
    int frequency = kFrequency, channels = 2;
    Uint16 format = AUDIO_F32SYS;
    Mix_QuerySpec(&frequency, &format, &channels);
    m_outputChannels = channels;
    m_frequency = frequency;
    m_floatOutput = format == AUDIO_F32SYS;
    m_bytesPerSample = std::max(1, SDL_AUDIO_BITSIZE(format) / 8);
    m_limiter = std::make_unique<BusLimiter>(frequency);
    Mix_AllocateChannels(channelCount);
    if (m_floatOutput) Mix_SetPostMix(&SdlMixerBackend::PostMix, this);
    else Log::Warning("Audio: the mixer did not open in float format; loud moments may clip");
    m_open = true;
    return true;
}

void SdlMixerBackend::Close() {
    if (!m_open) return;
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_limiter.reset();
    m_open = false;
}

void SdlMixerBackend::PostMix(void* self, unsigned char* stream, int length) {
    auto* backend = static_cast<SdlMixerBackend*>(self);
    int channels = backend->m_outputChannels;
    int frames = length / static_cast<int>(sizeof(float)) / channels;
    backend->m_limiter->Process(reinterpret_cast<float*>(stream), frames, channels);
}

void SdlMixerBackend::SetChannelCount(int channelCount) {
    if (m_open) Mix_AllocateChannels(channelCount);
}

std::unique_ptr<AudioClip> SdlMixerBackend::LoadClip(const std::string& name, const std::string& path,
                                                     std::string& error) {
    if (!m_open) {
        error = "the sound device is not open";
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        error = Mix_GetError();
        return nullptr;
    }
    // Chunks are converted to the output format when loaded, so their length is in output frames.
    double frames = double(chunk->alen) / (m_bytesPerSample * m_outputChannels);
    return std::make_unique<AudioClip>(name, frames / m_frequency, chunk);
}

void SdlMixerBackend::FreeClip(AudioClip& clip) {
    auto* chunk = static_cast<Mix_Chunk*>(clip.BackendHandle());
    if (!chunk || !m_open) return;
    // A chunk still playing somewhere must not be freed under the mixer.
    for (int channel = Mix_AllocateChannels(-1); channel-- > 0;)
        if (Mix_GetChunk(channel) == chunk) Mix_HaltChannel(channel);
    Mix_FreeChunk(chunk);
}

void SdlMixerBackend::Play(int channel, const AudioClip& clip, bool loop, float gain) {
    auto* chunk = static_cast<Mix_Chunk*>(clip.BackendHandle());
    if (!chunk) return;
    SetGain(channel, gain);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0)
        Log::Warning(std::string("Audio: cannot play '") + clip.Name() + "': " + Mix_GetError());
}

void SdlMixerBackend::Stop(int channel) { Mix_HaltChannel(channel); }
void SdlMixerBackend::Pause(int channel) { Mix_Pause(channel); }
void SdlMixerBackend::Resume(int channel) { Mix_Resume(channel); }

void SdlMixerBackend::SetGain(int channel, float gain) {
    int volume = static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    Mix_Volume(channel, volume);
}

bool SdlMixerBackend::IsSounding(int channel) const { return m_open && Mix_Playing(channel) != 0; }

}  // namespace eng
