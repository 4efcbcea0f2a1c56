/*
 * Scales interleaved samples in place: a fixed trim, then one gain shared by a frame's channels,
 * which drops at once on a peak and recovers exponentially. m_envelope carries that gain from one
 * call to the next.
 */
#include "Engine/Audio/BusLimiter.h"

#include <algorithm>
#include <cmath>

#include "Engine/Audio/AudioGain.h"

namespace eng {

BusLimiter::BusLimiter(int sampleRate)
    : m_trim(DecibelsToGain(kTrimDecibels)),
      m_releaseCoefficient(std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(sampleRate)))) {}

void BusLimiter::Process(float* samples, int frames, int channels) {
    float envelope = m_envelope;
    float peakIn = 0.0f, peakOut = 0.0f;
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + f * channels;
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c) {
            peak = std::max(peak, std::fabs(frame[c]));
            frame[c] *= m_trim;
        }
        peakIn = std::max(peakIn, peak);
        peak *= m_trim;
        // Recovery comes before the peak test, so the raised gain is still checked against the
        // ceiling.
        envelope = 1.0f - (1.0f - envelope) * m_releaseCoefficient;
        // A trimmed peak of 1.782 sets the gain to 0.5; silence never gets as far as the division.
        if (peak * envelope > kCeiling) envelope = kCeiling / peak;
        for (int c = 0; c < channels; ++c) frame[c] *= envelope;
        peakOut = std::max(peakOut, peak * envelope);
    }
    m_envelope = envelope;
    m_frames.fetch_add(frames, std::memory_order_relaxed);
    if (peakIn > m_peakIn.load(std::memory_order_relaxed)) m_peakIn.store(peakIn, std::memory_order_relaxed);
    if (peakOut > m_peakOut.load(std::memory_order_relaxed)) m_peakOut.store(peakOut, std::memory_order_relaxed);
}

}  // namespace eng
