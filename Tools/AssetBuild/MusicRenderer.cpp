/*
 * Synthesises a score note by note and sums the notes into one stereo loop. Render takes the notes
 * in song order, has RenderNote fill a mono scratch buffer for each, then pans it into the mix and
 * adds a share to a mono echo send, with indexes taken modulo the loop length. AddEcho runs once
 * the send is complete, and the peak is set last because the echo changes it.
 */
#include "AssetBuild/MusicRenderer.h"

#include <algorithm>
#include <cmath>

#include "AssetBuild/Oscillator.h"
#include "AssetBuild/SvfFilter.h"

namespace tools {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kRate = AudioBuffer::kSampleRate;
constexpr double kMinAttack = 0.002;  // keeps a note's first sample from being a step
constexpr double kMinRelease = 0.005;
constexpr int kFilterUpdateInterval = 8;
constexpr int kEchoPasses = 3;  // the wrapped echo has settled to within feedback^3 of steady

// Attack, exponential decay to the sustain level, then a release that ends exactly at zero.
class NoteEnvelope {
public:
    // Held reads m_in and m_attack, so m_levelAtGate must stay declared after them. A gate of
    // 0.001 s with an attack of 0.002 s releases from level 0.5, not from full.
    NoteEnvelope(const MusicInstrument& in, double gateSeconds)
        : m_in(in),
          m_attack(std::max(in.attack, kMinAttack)),
          m_gate(gateSeconds),
          m_release(std::max(in.release, kMinRelease)),
          m_levelAtGate(Held(gateSeconds)) {}

    double Length() const { return m_gate + m_release; }

    double At(double t) const {
        if (t < m_gate) return Held(t);
        double x = std::min(1.0, (t - m_gate) / m_release);
        return m_levelAtGate * (1.0 - x) * (1.0 - x);
    }

private:
    double Held(double t) const {
        if (t < m_attack) return t / m_attack;
        if (m_in.decay <= 0.0) return m_in.sustainLevel;
        // After `decay` seconds exp(-3), about 5%, of the fall is left: with a sustain of 0.5 the
        // level is then about 0.525.
        return m_in.sustainLevel + (1.0 - m_in.sustainLevel) * std::exp(-3.0 * (t - m_attack) / m_in.decay);
    }

    const MusicInstrument& m_in;
    double m_attack, m_gate, m_release, m_levelAtGate;
};

// One note, mono, at the instrument's gain and the note's velocity.
void RenderNote(const MusicInstrument& in, const MusicNote& note, double gateSeconds, std::vector<float>& out) {
    NoteEnvelope envelope(in, gateSeconds);
    const size_t frames = size_t(std::ceil(envelope.Length() * kRate));
    out.assign(frames, 0.0f);
    // Depends only on the instrument and the start step, so a rebuild gets the same seeds while
    // notes on different steps get different ones.
    const unsigned seed = in.seed + unsigned(note.startStep) * 7919u;
    Oscillator first(in.wave, kRate, seed), second(in.wave, kRate, seed + 1);
    first.SetDuty(in.duty);
    second.SetDuty(in.duty);
    const bool doubled = in.detuneCents > 0.0;
    // Each oscillator moves half the detune, and 1200 cents make an octave: 20 cents puts one 10
    // cents up and the other 10 down.
    const double spread = std::exp2(in.detuneCents / 2400.0);
    SvfFilter lowPass(kRate), highPass(kRate);
    if (in.highPassCutoff > 0.0) highPass.SetCutoff(in.highPassCutoff, 0.0);
    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        double frequency = note.frequency;
        // Starts `dropOctaves` away and settles on the note: with 2 octaves the factor is 4 at t =
        // 0 and about 1.67 at t = dropTime.
        if (in.dropOctaves != 0.0) frequency *= std::exp2(in.dropOctaves * std::exp(-t / in.dropTime));
        if (in.vibratoDepth > 0.0 && t > in.vibratoDelay) {
            // The depth is in semitones. Counting the phase from the end of the delay starts the
            // sine at zero, so the pitch does not jump.
            frequency *= std::exp2(in.vibratoDepth / 12.0 * std::sin(kTwoPi * in.vibratoSpeed * (t - in.vibratoDelay)));
        }
        double sample =
            doubled ? 0.5 * (first.Next(frequency * spread) + second.Next(frequency / spread)) : first.Next(frequency);
        if (in.lowPassCutoff > 0.0) {
            // Index 0 passes this test, so the cutoff is set before the first sample is filtered.
            if (i % kFilterUpdateInterval == 0) {
                double opened = in.lowPassEnvelope != 0.0
                                    ? std::exp2(in.lowPassEnvelope * std::exp(-t / in.lowPassEnvelopeTime))
                                    : 1.0;
                lowPass.SetCutoff(in.lowPassCutoff * opened, in.lowPassResonance);
            }
            sample = lowPass.Process(sample).low;
        }
        if (in.highPassCutoff > 0.0) sample = highPass.Process(sample).high;
        out[i] = float(sample * envelope.At(t) * note.velocity * in.gain);
    }
}

// Ping-pong echo over a loop: the first repeat on the left, the next on the right, and so on.
// Worked out circularly so the echoes of the last bars fall on the first ones.
void AddEcho(const MusicScore& score, const std::vector<float>& send, AudioBuffer& mix) {
    const size_t n = send.size();
    const size_t delay =
        size_t(std::llround(score.echoBeats * MusicRenderer::FramesPerStep(score) * score.stepsPerBeat));
    // A delay as long as the loop or longer adds no echo; below that, the index sum in the loop
    // cannot go under zero.
    if (delay == 0 || delay >= n || score.echoLevel <= 0.0) return;
    std::vector<float> left(n, 0.0f), right(n, 0.0f);
    const float feedback = float(score.echoFeedback);
    // In the first pass the opening `delay` frames read a right channel still at zero; later
    // passes feed them the tail from the pass before.
    for (int pass = 0; pass < kEchoPasses; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            // Adding n first avoids unsigned wraparound: with n = 10 and delay = 3, frame 1 reads
            // frame 8.
            size_t j = (i + n - delay) % n;
            left[i] = send[j] + feedback * right[j];
            right[i] = feedback * left[j];
        }
    }
    const float level = float(score.echoLevel);
    for (size_t i = 0; i < n; ++i) {
        mix.At(i, 0) += level * left[i];
        mix.At(i, 1) += level * right[i];
    }
}
}  // namespace

double MusicRenderer::FramesPerStep(const MusicScore& score) {
    // Tempo 120 with 4 steps per beat gives 5512.5 frames.
    return kRate * 60.0 / (score.tempo * score.stepsPerBeat);
}

size_t MusicRenderer::LoopFrames(const MusicScore& score) {
    return size_t(std::llround(score.TotalSteps() * FramesPerStep(score)));
}

AudioBuffer MusicRenderer::Render(const MusicScore& score) {
    const size_t n = LoopFrames(score);
    const double framesPerStep = FramesPerStep(score);
    AudioBuffer mix(2, n);
    std::vector<float> echoSend(n, 0.0f);
    std::vector<float> note;
    for (const MusicNote& event : score.SongNotes()) {
        const MusicInstrument& in = score.instruments[size_t(event.instrument)];
        const size_t start = size_t(std::llround(event.startStep * framesPerStep));
        // Both ends are rounded from the song's start, so errors do not add up: at 5512.5 frames
        // per step, a note on step 0 ends at 5513, just where step 1 begins.
        const size_t end = size_t(std::llround((event.startStep + event.lengthSteps) * framesPerStep));
        RenderNote(in, event, double(end - start) / kRate, note);
        // Equal-power pan: the centre sits 3 dB down on each side.
        const double angle = (in.pan + 1.0) * kTwoPi / 8.0;
        // Pan -1 gives angle 0 and left only; +1 gives a quarter turn and right only.
        const float left = float(std::cos(angle)), right = float(std::sin(angle));
        const float send = float(in.echo);
        for (size_t i = 0; i < note.size(); ++i) {
            // The modulo also handles a note longer than the loop, which wraps more than once.
            size_t at = (start + i) % n;
            mix.At(at, 0) += left * note[i];
            mix.At(at, 1) += right * note[i];
            echoSend[at] += send * note[i];
        }
    }
    AddEcho(score, echoSend, mix);
    mix.NormalisePeak(score.peakDb);
    return mix;
}

}  // namespace tools
