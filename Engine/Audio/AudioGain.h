#pragma once
// Gain arithmetic shared by the mixer, the voices and the tests: decibels to linear gain and
// the linear distance roll-off of positional sources.
#include <algorithm>
#include <cmath>

namespace eng {

/// Attenuation at or below this is silence (gain exactly 0), as mixer sliders expect.
constexpr float kSilentDecibels = -80.0f;
/// Loudest a mixer parameter may be set (a gain of 10).
constexpr float kMaxDecibels = 20.0f;

inline float DecibelsToGain(float decibels) {
    if (!(decibels > kSilentDecibels)) return 0.0f;  // also catches NaN
    return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

inline float GainToDecibels(float gain) {
    if (!(gain > 0.0f)) return kSilentDecibels;
    return std::clamp(20.0f * std::log10(gain), kSilentDecibels, kMaxDecibels);
}

/// Linear roll-off: full gain up to `minDistance`, silent from `maxDistance` on, a straight
/// line between. A range with max <= min is a hard edge at min.
inline float LinearRolloff(float distance, float minDistance, float maxDistance) {
    if (distance <= minDistance) return 1.0f;
    if (distance >= maxDistance) return 0.0f;
    return 1.0f - (distance - minDistance) / (maxDistance - minDistance);
}

/// Spatial blend 0 is a flat (2D) sound, 1 fully positional; between, the flat share is heard
/// at full gain and the positional share at its roll-off.
inline float SpatialGain(float spatialBlend, float rolloff) {
    float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    return (1.0f - blend) + blend * rolloff;
}

}  // namespace eng
