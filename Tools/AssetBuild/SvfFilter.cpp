/*
 * SetCutoff derives the coefficients and Process applies them per sample, carrying two integrator
 * states between calls.
 */
#include "AssetBuild/SvfFilter.h"

#include <algorithm>
#include <cmath>

namespace tools {

void SvfFilter::SetCutoff(double hz, double resonance) {
    // The upper limit keeps the tangent's argument at 0.45 pi or less, short of its pole at pi/2.
    double fc = std::clamp(hz, 5.0, m_sampleRate * 0.45);
    double g = std::tan(3.141592653589793 * fc / m_sampleRate);
    m_k = 2.0 - 1.9 * std::clamp(resonance, 0.0, 1.0);
    m_a1 = 1.0 / (1.0 + g * (g + m_k));
    m_a2 = g * m_a1;
    m_a3 = g * m_a2;
}

SvfFilter::Outputs SvfFilter::Process(double v0) {
    double v3 = v0 - m_ic2;
    double v1 = m_a1 * m_ic1 + m_a2 * v3;
    double v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
    m_ic1 = 2.0 * v1 - m_ic1;
    m_ic2 = 2.0 * v2 - m_ic2;
    return {v2, v0 - m_k * v1 - v2};
}

}  // namespace tools
