/*
 * Renders a recipe by summing its voices into one mono buffer, then applying the drive and last
 * the peak normalisation. Within a voice a sample passes from oscillator to low-pass to high-pass
 * and is then scaled by envelope, tremolo and edge fades. Two clocks run: `t` counts from the
 * voice's start and drives envelope, vibrato, tremolo and filter sweeps, while `local` restarts at
 * every repeat and drives slide, arpeggio and duty.
 */
#include "AssetBuild/SfxSynth.h"

#include <algorithm>
#include <cmath>

#include "AssetBuild/Oscillator.h"
#include "AssetBuild/SvfFilter.h"

namespace tools {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kRate = AudioBuffer::kSampleRate;
// Cutoffs change slowly next to the sample rate; working them out every few samples saves
// most of the filter's trigonometry without an audible step.
constexpr int kFilterUpdateInterval = 8;

// The strict comparisons skip a zero-length attack or sustain before its division. With no attack,
// a sustain of 0.1 and a punch of 0.5, the level is 1.5 at t = 0, 1.25 at 0.05, and nears 1 at the
// end of the sustain.
double Envelope(const SfxVoice& v, double t) {
    if (t < v.attack) return t / v.attack;
    t -= v.attack;
    if (t < v.sustain) return 1.0 + v.punch * (1.0 - t / v.sustain);
    t -= v.sustain;
    if (v.decay <= 0.0 || t >= v.decay) return 0.0;
    return std::pow(1.0 - t / v.decay, v.curve);
}

double ArpeggioSemitones(const SfxVoice& v, double local) {
    double semitones = 0.0;
    for (const auto& step : v.arpeggio) {
        if (local >= step.at) semitones = step.semitones;
    }
    return semitones;
}
}  // namespace

void SfxSynth::RenderVoice(const SfxVoice& v, AudioBuffer& out, size_t startFrame) {
    const size_t frames = size_t(std::ceil(v.Length() * kRate));
    const size_t declick = std::max<size_t>(1, size_t(kDeclickSeconds * kRate));
    Oscillator osc(v.wave, kRate, v.seed);
    SvfFilter lowPass(kRate), highPass(kRate);
    // The check against out.Frames() is needed because start and length are rounded separately. In
    // frames, a delay of 0.6 and a length of 1.3 start at 1 and run for 2, while Render's buffer
    // holds ceil(1.9) = 2.
    for (size_t i = 0; i < frames && startFrame + i < out.Frames(); ++i) {
        const double t = double(i) / kRate;
        // Pitch, arpeggio and duty restart on every repeat; the envelope runs on.
        const double local = v.repeat > 0.0 ? std::fmod(t, v.repeat) : t;
        // Wrapped time that falls from one sample to the next marks a new repeat.
        if (v.repeat > 0.0 && i > 0 && std::fmod(double(i - 1) / kRate, v.repeat) > local) osc.ResetPhase();

        // The slide's speed integrated over time: slide 2 and deltaSlide -4 give 1 - 0.5 = 0.5
        // octaves at 0.5 s.
        double octaves = v.slide * local + 0.5 * v.deltaSlide * local * local;
        double semitones = ArpeggioSemitones(v, local);
        if (v.vibratoDepth > 0.0) semitones += v.vibratoDepth * std::sin(kTwoPi * v.vibratoSpeed * t);
        double frequency = v.frequency * std::exp2(octaves + semitones / 12.0);
        frequency = std::clamp(frequency, v.minFrequency, v.maxFrequency);

        if (v.wave == Waveform::Square) osc.SetDuty(v.duty + v.dutySweep * local);
        double sample = osc.Next(frequency);

        // Frame 0 passes this test, so the cutoffs are set before the first Process call.
        if (i % kFilterUpdateInterval == 0) {
            if (v.lowPassCutoff > 0.0)
                lowPass.SetCutoff(v.lowPassCutoff * std::exp2(v.lowPassSweep * t), v.lowPassResonance);
            if (v.highPassCutoff > 0.0) highPass.SetCutoff(v.highPassCutoff * std::exp2(v.highPassSweep * t), 0.0);
        }
        if (v.lowPassCutoff > 0.0) sample = lowPass.Process(sample).low;
        if (v.highPassCutoff > 0.0) sample = highPass.Process(sample).high;

        double amplitude = Envelope(v, t);
        if (v.tremoloDepth > 0.0)
            amplitude *= 1.0 - v.tremoloDepth * (0.5 - 0.5 * std::cos(kTwoPi * v.tremoloSpeed * t));
        const size_t fromEnd = frames - 1 - i;
        if (i < declick) amplitude *= double(i) / double(declick);
        if (fromEnd < declick) amplitude *= double(fromEnd) / double(declick);
        out.At(startFrame + i, 0) += float(sample * amplitude * v.gain);
    }
}

AudioBuffer SfxSynth::Render(const SfxRecipe& recipe) {
    double seconds = 0.0;
    for (const auto& v : recipe.voices) seconds = std::max(seconds, v.delay + v.Length());
    AudioBuffer out(1, size_t(std::ceil(seconds * kRate)));
    for (const auto& v : recipe.voices) RenderVoice(v, out, size_t(std::llround(v.delay * kRate)));
    if (recipe.drive > 0.0) {
        // Saturate relative to the mix's own peak, so the drive means the same for any layer gains.
        const float peak = out.Peak();
        // A silent mix is left alone, as dividing by its peak would give NaN.
        if (peak > 0.0f) {
            for (float& s : out.Samples()) s = float(std::tanh(recipe.drive * s / peak));
        }
    }
    out.NormalisePeak(recipe.peakDb);
    return out;
}

}  // namespace tools
