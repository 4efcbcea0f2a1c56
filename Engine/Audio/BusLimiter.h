#pragma once
// Keeps the final mix from clipping. The SDL_mixer back end mixes in 32-bit float, which does not
// clamp, so this sees the true sum of all channels and brings it under the ceiling before the
// device converts it.
//
// Measured here with typical loud arcade effects (full-scale squares, saws and noise bursts,
// 0.15..0.65 s, decaying, random starts within 0.25 s), peak of the raw sum and how often it
// would clip:
//     voices           1      2      4      8     16     32
//     trim  0 dB     1.00   1.99   3.67   5.44   8.33  12.80   (32 voices: 32% of samples > 1)
//     trim -6 dB     0.50   0.99   1.92   2.76   4.29   5.82   (32 voices: 15% of samples > 1)
// With the -6 dB trim one or two loud voices pass untouched, four cost the limiter 0.5 dB on
// average, and 32 at once about 4.7 dB on average (16 dB at the worst moment) instead of harsh
// clipping. Without the trim the limiter would work on every pair of sounds.
#include <atomic>

namespace eng {

class BusLimiter {
public:
    /// Fixed trim of the whole bus (music and effects alike, so their balance stays the game's).
    static constexpr float kTrimDecibels = -6.0f;
    /// Output ceiling, -1 dB: leaves room for the device's own conversion.
    static constexpr float kCeiling = 0.891f;
    /// Gain recovers with this time constant once the peaks have passed.
    static constexpr float kReleaseSeconds = 0.08f;

    explicit BusLimiter(int sampleRate);

    /// In place, interleaved float samples. Attack is instant (no look-ahead, no latency), so no
    /// output sample ever exceeds the ceiling.
    void Process(float* samples, int frames, int channels);
    /// Current gain reduction, 1 = none.
    float Envelope() const { return m_envelope; }

    // What went through, readable from any thread (the mixer calls Process on its own).
    long FramesProcessed() const { return m_frames.load(std::memory_order_relaxed); }
    /// Loudest sample of the raw sum, before trim and limiting.
    float PeakIn() const { return m_peakIn.load(std::memory_order_relaxed); }
    /// Loudest sample handed to the device.
    float PeakOut() const { return m_peakOut.load(std::memory_order_relaxed); }

private:
    float m_trim;
    float m_releaseCoefficient;
    float m_envelope = 1.0f;
    std::atomic<long> m_frames{0};
    std::atomic<float> m_peakIn{0.0f};
    std::atomic<float> m_peakOut{0.0f};
};

}  // namespace eng
