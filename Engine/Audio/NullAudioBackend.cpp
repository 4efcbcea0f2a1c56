#include "Engine/Audio/NullAudioBackend.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace eng {

namespace {

// Length of an Ogg Vorbis file from its headers: the identification header gives the sample
// rate, the last page's granule position the total frame count.
bool OggVorbisDuration(const std::string& path, double& seconds, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // First page: 27-byte header, segment table, then the "\x01vorbis" identification packet.
    if (bytes.size() < 28 || std::memcmp(bytes.data(), "OggS", 4) != 0) {
        error = "not an Ogg file";
        return false;
    }
    size_t packet = 27 + bytes[26];
    if (bytes.size() < packet + 16 || bytes[packet] != 1 || std::memcmp(&bytes[packet + 1], "vorbis", 6) != 0) {
        error = "not an Ogg Vorbis file";
        return false;
    }
    uint32_t rate = 0;
    for (int i = 0; i < 4; ++i) rate |= uint32_t(bytes[packet + 12 + i]) << (8 * i);
    uint64_t granule = 0;
    for (size_t at = bytes.size() - 27 + 1; at-- > 0;) {
        if (std::memcmp(&bytes[at], "OggS", 4) == 0) {
            for (int i = 0; i < 8; ++i) granule |= uint64_t(bytes[at + 6 + i]) << (8 * i);
            break;
        }
    }
    if (rate == 0) {
        error = "Ogg Vorbis header without a sample rate";
        return false;
    }
    seconds = static_cast<double>(granule) / rate;
    return true;
}

bool EndsWithNoCase(const std::string& text, const char* suffix) {
    size_t n = std::strlen(suffix);
    return text.size() >= n && SDL_strcasecmp(text.c_str() + text.size() - n, suffix) == 0;
}

}  // namespace

NullAudioBackend::NullAudioBackend(int recordCapacity) : m_ring(recordCapacity > 0 ? recordCapacity : 1) {}

bool NullAudioBackend::Open(int channelCount, std::string&) {
    SetChannelCount(channelCount);
    return true;
}

void NullAudioBackend::SetChannelCount(int channelCount) {
    m_channels.resize(channelCount > 0 ? channelCount : 0);
}

std::unique_ptr<AudioClip> NullAudioBackend::LoadClip(const std::string& name, const std::string& path,
                                                      std::string& error) {
    double seconds = 0;
    if (EndsWithNoCase(path, ".ogg")) {
        if (!OggVorbisDuration(path, seconds, error)) return nullptr;
    } else {
        SDL_AudioSpec spec;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &length)) {
            error = SDL_GetError();
            return nullptr;
        }
        int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
        seconds = frameBytes > 0 && spec.freq > 0 ? double(length / frameBytes) / spec.freq : 0.0;
        SDL_FreeWAV(buffer);
    }
    return std::make_unique<AudioClip>(name, seconds, nullptr);
}

void NullAudioBackend::Record(AudioEvent::Kind kind, int channel) {
    const ChannelState& state = m_channels[channel];
    AudioEvent event;
    event.kind = kind;
    event.frame = m_frame;
    event.channel = channel;
    event.clip = state.clip ? std::string_view(state.clip->Name()) : std::string_view();
    event.gain = state.gain;
    event.loop = state.loop;
    int capacity = static_cast<int>(m_ring.size());
    if (m_eventCount == capacity) {
        m_eventStart = (m_eventStart + 1) % capacity;
        --m_eventCount;
        ++m_dropped;
    }
    m_ring[(m_eventStart + m_eventCount) % capacity] = event;
    ++m_eventCount;
}

void NullAudioBackend::Play(int channel, const AudioClip& clip, bool loop, float gain) {
    if (!Valid(channel)) return;
    if (IsSounding(channel)) Stop(channel);
    m_channels[channel] = ChannelState{&clip, loop, false, 0.0, gain};
    Record(AudioEvent::Kind::Play, channel);
}

void NullAudioBackend::Stop(int channel) {
    if (!IsSounding(channel)) return;
    Record(AudioEvent::Kind::Stop, channel);
    m_channels[channel].clip = nullptr;
    m_channels[channel].paused = false;
}

void NullAudioBackend::Pause(int channel) {
    if (!IsSounding(channel) || m_channels[channel].paused) return;
    m_channels[channel].paused = true;
    Record(AudioEvent::Kind::Pause, channel);
}

void NullAudioBackend::Resume(int channel) {
    if (!IsSounding(channel) || !m_channels[channel].paused) return;
    m_channels[channel].paused = false;
    Record(AudioEvent::Kind::Resume, channel);
}

void NullAudioBackend::SetGain(int channel, float gain) {
    if (!Valid(channel)) return;
    m_channels[channel].gain = gain;
    if (IsSounding(channel)) Record(AudioEvent::Kind::Volume, channel);
}

bool NullAudioBackend::IsSounding(int channel) const {
    return Valid(channel) && m_channels[channel].clip != nullptr;
}

float NullAudioBackend::ChannelGain(int channel) const {
    return Valid(channel) ? m_channels[channel].gain : 0.0f;
}

void NullAudioBackend::AdvanceTime(double seconds) {
    ++m_frame;
    for (ChannelState& state : m_channels) {
        if (!state.clip || state.paused) continue;
        state.elapsed += seconds;
        // A clip that has played to its end finishes quietly, as a real channel does.
        if (!state.loop && state.elapsed >= state.clip->DurationSeconds()) state.clip = nullptr;
    }
}

std::vector<AudioEvent> NullAudioBackend::Events() const {
    std::vector<AudioEvent> out;
    out.reserve(m_eventCount);
    for (int i = 0; i < m_eventCount; ++i) out.push_back(m_ring[(m_eventStart + i) % m_ring.size()]);
    return out;
}

int NullAudioBackend::Count(AudioEvent::Kind kind, std::string_view clip) const {
    int count = 0;
    for (int i = 0; i < m_eventCount; ++i) {
        const AudioEvent& e = m_ring[(m_eventStart + i) % m_ring.size()];
        if (e.kind == kind && (clip.empty() || e.clip == clip)) ++count;
    }
    return count;
}

}  // namespace eng
