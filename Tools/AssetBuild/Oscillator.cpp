/*
 * Produces a waveform one sample at a time from a phase in [0, 1) that carries over between calls.
 * Each call to Next evaluates the wave at the current phase and then advances it by frequency over
 * sample rate, so the pitch can change at every sample without a jump in phase. Square and saw add
 * a correction around their jumps.
 */
#include "AssetBuild/Oscillator.h"

#include <algorithm>
#include <cmath>

namespace tools {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Residual that rounds off a unit step at phase 0 over one sample on each side.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        double x = t / dt;
        return x + x - x * x - 1.0;
    }
    if (t > 1.0 - dt) {
        double x = (t - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

double Wrap(double p) { return p - std::floor(p); }
}  // namespace

Oscillator::Oscillator(Waveform wave, double sampleRate, uint64_t seed)
    : m_wave(wave), m_sampleRate(sampleRate), m_random(seed) {}

void Oscillator::SetDuty(double duty) { m_duty = std::clamp(duty, 0.02, 0.98); }

float Oscillator::Next(double frequency) {
    // The 0.49 ceiling keeps PolyBlep's two zones from overlapping and lets a single subtraction
    // wrap the phase below.
    double dt = std::clamp(frequency / m_sampleRate, 0.0, 0.49);
    double p = m_phase;
    double out = 0.0;
    switch (m_wave) {
        case Waveform::Sine: out = std::sin(kTwoPi * p); break;
        case Waveform::Triangle: out = 1.0 - 4.0 * std::fabs(Wrap(p + 0.25) - 0.5); break;
        case Waveform::Saw: {
            double q = Wrap(p + 0.5);
            out = 2.0 * q - 1.0 - PolyBlep(q, dt);
            break;
        }
        case Waveform::Square:
            out = (p < m_duty ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(Wrap(p - m_duty), dt);
            break;
        case Waveform::Noise: {
            int slot = int(p * 32.0);
            // Slot 0 to 31 of the current period; a new value is drawn only when the slot changes.
            if (slot != m_noiseSlot) {
                m_noiseSlot = slot;
                m_noiseValue = m_random.NextSigned();
            }
            out = m_noiseValue;
            break;
        }
    }
    m_phase += dt;
    if (m_phase >= 1.0) {
        m_phase -= 1.0;
        // A new period always draws fresh noise, even when one slot spans the whole period.
        m_noiseSlot = -1;
    }
    return float(out);
}

}  // namespace tools
