#pragma once
// Interleaved float samples at 44.1 kHz plus the level arithmetic the converters share:
// peak and RMS in dBFS, and scaling to a stated peak.
#include <cstddef>
#include <vector>

namespace tools {

class AudioBuffer {
public:
    static constexpr int kSampleRate = 44100;

    AudioBuffer() = default;
    AudioBuffer(int channels, size_t frames) : m_channels(channels), m_samples(size_t(channels) * frames, 0.0f) {}

    int Channels() const { return m_channels; }
    size_t Frames() const { return m_channels ? m_samples.size() / size_t(m_channels) : 0; }
    float& At(size_t frame, int channel) { return m_samples[frame * size_t(m_channels) + size_t(channel)]; }
    float At(size_t frame, int channel) const { return m_samples[frame * size_t(m_channels) + size_t(channel)]; }
    std::vector<float>& Samples() { return m_samples; }
    const std::vector<float>& Samples() const { return m_samples; }

    /// Largest absolute sample (linear).
    float Peak() const;
    double PeakDb() const { return ToDb(Peak()); }
    /// RMS over every sample of every channel, in dBFS (a full-scale sine reads -3 dB).
    double RmsDb() const;
    /// Scales so the peak sits at `db` dBFS. A silent buffer stays silent.
    void NormalisePeak(double db);

    static double ToDb(double linear);
    static double FromDb(double db);

private:
    int m_channels = 0;
    std::vector<float> m_samples;
};

}  // namespace tools
