/*
 * Measures a buffer's level and rescales it, treating the samples of all channels as one run.
 */
#include "AssetBuild/AudioBuffer.h"

#include <algorithm>
#include <cmath>

namespace tools {

float AudioBuffer::Peak() const {
    float peak = 0.0f;
    for (float s : m_samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

double AudioBuffer::RmsDb() const {
    if (m_samples.empty()) return ToDb(0.0);
    double sum = 0.0;
    for (float s : m_samples) sum += double(s) * double(s);
    return ToDb(std::sqrt(sum / double(m_samples.size())));
}

void AudioBuffer::NormalisePeak(double db) {
    float peak = Peak();
    // Dividing by a zero peak would turn the samples into NaN.
    if (peak <= 0.0f) return;
    float gain = float(FromDb(db) / peak);
    for (float& s : m_samples) s *= gain;
}

// The floor keeps silence finite: 0.5 gives about -6.02 dB, 0 gives -200.
double AudioBuffer::ToDb(double linear) { return linear > 1e-10 ? 20.0 * std::log10(linear) : -200.0; }
double AudioBuffer::FromDb(double db) { return std::pow(10.0, db / 20.0); }

}  // namespace tools
