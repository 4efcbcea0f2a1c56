#include "Engine/Audio/NullAudioBackend.h"

#include <strings.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace eng {

namespace {

uint32_t Le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// Length of a RIFF WAVE file from its "fmt " and "data" chunks, without reading the samples
// (a music track can be tens of megabytes). A "data" chunk longer than the file (a truncated
// file) counts only what is there.
bool WavDuration(const std::string& path, double& seconds, std::string& error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    const uint64_t fileSize = static_cast<uint64_t>(in.tellg());
    in.seekg(0);
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), 12) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0) {
        error = "not a WAV file (no RIFF/WAVE header)";
        return false;
    }
    uint32_t rate = 0, blockAlign = 0;
    uint64_t at = 12;
    while (at + 8 <= fileSize) {
        unsigned char chunk[16];
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) break;
        uint64_t size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || !in.read(reinterpret_cast<char*>(chunk), 16)) {
                error = "WAV format chunk too short";
                return false;
            }
            rate = Le32(chunk + 4);
            blockAlign = Le16(chunk + 12);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (rate == 0 || blockAlign == 0) {
                error = "WAV data before a valid format chunk";
                return false;
            }
            uint64_t bytes = std::min<uint64_t>(size, fileSize - (at + 8));
            seconds = static_cast<double>(bytes / blockAlign) / rate;
            return true;
        }
        at += 8 + size + (size & 1);  // chunks are padded to an even size
    }
    error = "WAV file without a data chunk";
    return false;
}

// Length of an Ogg Vorbis file from its headers: the identification header gives the sample
// rate, the last page's granule position the total frame count. Only the first and the last
// 64 KiB (more than the largest Ogg page) are read.
bool OggVorbisDuration(const std::string& path, double& seconds, std::string& error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    const uint64_t fileSize = static_cast<uint64_t>(in.tellg());
    unsigned char head[64] = {};
    in.seekg(0);
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // First page: 27-byte header, segment table, then the "\x01vorbis" identification packet.
    if (in.gcount() < 28 || std::memcmp(head, "OggS", 4) != 0) {
        error = "not an Ogg file";
        return false;
    }
    size_t packet = 27 + head[26];
    if (packet + 16 > static_cast<size_t>(in.gcount()) || head[packet] != 1 ||
        std::memcmp(&head[packet + 1], "vorbis", 6) != 0) {
        error = "not an Ogg Vorbis file";
        return false;
    }
    uint32_t rate = Le32(&head[packet + 12]);
    if (rate == 0) {
        error = "Ogg Vorbis header without a sample rate";
        return false;
    }
    in.clear();
    const uint64_t tailSize = std::min<uint64_t>(fileSize, 65536);
    std::vector<unsigned char> tail(tailSize);
    in.seekg(static_cast<std::streamoff>(fileSize - tailSize));
    in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tailSize));
    // The last page that completes a packet carries the total; -1 marks a page that completes none.
    for (size_t at = tailSize >= 27 ? tailSize - 27 + 1 : 0; at-- > 0;) {
        if (std::memcmp(&tail[at], "OggS", 4) != 0 || tail[at + 4] != 0) continue;
        uint64_t granule = Le32(&tail[at + 6]) | uint64_t(Le32(&tail[at + 10])) << 32;
        if (granule == ~uint64_t(0)) continue;
        seconds = static_cast<double>(granule) / rate;
        return true;
    }
    error = "Ogg file without a final page";
    return false;
}

bool EndsWithNoCase(const std::string& text, const char* suffix) {
    size_t n = std::strlen(suffix);
    return text.size() >= n && strcasecmp(text.c_str() + text.size() - n, suffix) == 0;
}

// A one-shot ends once its length has been played; the slack absorbs the rounding of summed
// frame times, so a 0.1 s clip ends after exactly six 1/60 s frames.
constexpr double kEndSlackSeconds = 1e-6;

}  // namespace

NullAudioBackend::NullAudioBackend(int recordCapacity) : m_ring(recordCapacity > 0 ? recordCapacity : 1) {}

bool NullAudioBackend::Open(int channelCount, std::string&) {
    SetChannelCount(channelCount);
    return true;
}

void NullAudioBackend::SetChannelCount(int channelCount) { m_channels.resize(channelCount > 0 ? channelCount : 0); }

std::unique_ptr<AudioClip> NullAudioBackend::LoadClip(const std::string& name, const std::string& path,
                                                      std::string& error) {
    double seconds = 0;
    bool ok =
        EndsWithNoCase(path, ".ogg") ? OggVorbisDuration(path, seconds, error) : WavDuration(path, seconds, error);
    if (!ok) return nullptr;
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

bool NullAudioBackend::IsSounding(int channel) const { return Valid(channel) && m_channels[channel].clip != nullptr; }

float NullAudioBackend::ChannelGain(int channel) const { return Valid(channel) ? m_channels[channel].gain : 0.0f; }

void NullAudioBackend::AdvanceTime(double seconds) {
    ++m_frame;
    for (ChannelState& state : m_channels) {
        if (!state.clip || state.paused) continue;
        state.elapsed += seconds;
        // A clip that has played to its end finishes quietly, as a real channel does.
        if (!state.loop && state.elapsed + kEndSlackSeconds >= state.clip->DurationSeconds()) state.clip = nullptr;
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
