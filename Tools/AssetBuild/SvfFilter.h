#pragma once
// A state-variable filter (trapezoidal integration): low-pass and high-pass outputs from one
// state, stable while its cutoff sweeps every sample, with resonance for the squelchy sweeps.
namespace tools {

class SvfFilter {
public:
    explicit SvfFilter(double sampleRate) : m_sampleRate(sampleRate) {}

    /// `resonance` 0 (none, Q 0.5) .. 1 (close to self-oscillation).
    void SetCutoff(double hz, double resonance);
    void Reset() { m_ic1 = m_ic2 = 0.0; }

    struct Outputs {
        double low, high;
    };
    Outputs Process(double input);

private:
    double m_sampleRate;
    double m_a1 = 1.0, m_a2 = 0.0, m_a3 = 0.0, m_k = 2.0;
    double m_ic1 = 0.0, m_ic2 = 0.0;
};

}  // namespace tools
