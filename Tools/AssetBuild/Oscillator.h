#pragma once
// One band-limited oscillator for the effect synthesiser and the music renderer. Square and
// saw use polyBLEP corrections so high notes do not alias into a hiss; every wave except the
// square starts at zero so a note begins without a step. Noise is sample-and-hold with 32
// fresh values per period, so its pitch sets its colour (low rumbles, high hisses).
#include <cstdint>

#include "AssetBuild/NoiseRandom.h"

namespace tools {

enum class Waveform { Square, Saw, Sine, Triangle, Noise };

class Oscillator {
public:
    Oscillator(Waveform wave, double sampleRate, uint64_t seed);

    void SetDuty(double duty);
    /// Restarts the cycle (a repeat or a new note); the noise sequence carries on.
    void ResetPhase() { m_phase = 0.0; }
    /// One sample at `frequency` Hz, in [-1, 1] give or take the polyBLEP overshoot.
    float Next(double frequency);

private:
    Waveform m_wave;
    double m_sampleRate;
    double m_phase = 0.0;
    double m_duty = 0.5;
    int m_noiseSlot = -1;
    float m_noiseValue = 0.0f;
    NoiseRandom m_random;
};

}  // namespace tools
