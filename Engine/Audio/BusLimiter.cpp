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
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + f * channels;
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c) {
            frame[c] *= m_trim;
            peak = std::max(peak, std::fabs(frame[c]));
        }
        envelope = 1.0f - (1.0f - envelope) * m_releaseCoefficient;
        if (peak * envelope > kCeiling) envelope = kCeiling / peak;
        for (int c = 0; c < channels; ++c) frame[c] *= envelope;
    }
    m_envelope = envelope;
}

}  // namespace eng
