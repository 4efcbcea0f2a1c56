#pragma once
// A sound-effect recipe: one voice of the classic arcade-effect kind, or several layered voices
// (a thump under a noise burst, a chirp over a hum). Times are in seconds, pitches in Hz,
// slides in octaves per second. See README.md for the JSON form.
#include <cstdint>
#include <string>
#include <vector>

#include "AssetBuild/Oscillator.h"

namespace tools {

struct SfxArpeggioStep {
    double at = 0.0;         // seconds from the start (or from the last repeat)
    double semitones = 0.0;  // offset from the start pitch from then on
};

struct SfxVoice {
    Waveform wave = Waveform::Square;
    double delay = 0.0;  // start within the effect
    double gain = 1.0;   // in the layer mix, before the final peak normalisation
    // Envelope: attack rises to 1, sustain holds (with an optional punch that starts higher),
    // decay falls to 0 as (1 - t/decay)^curve.
    double attack = 0.0;
    double sustain = 0.1;
    double punch = 0.0;
    double decay = 0.1;
    double curve = 1.0;
    // Pitch.
    double frequency = 440.0;
    double minFrequency = 20.0;
    double maxFrequency = 20000.0;
    double slide = 0.0;         // octaves per second
    double deltaSlide = 0.0;    // octaves per second per second
    double vibratoDepth = 0.0;  // semitones
    double vibratoSpeed = 0.0;  // Hz
    std::vector<SfxArpeggioStep> arpeggio;
    // Square duty cycle and its sweep per second.
    double duty = 0.5;
    double dutySweep = 0.0;
    // Amplitude wobble.
    double tremoloDepth = 0.0;  // 0..1
    double tremoloSpeed = 0.0;  // Hz
    // Filters; a cutoff of 0 leaves the filter out. Sweeps in octaves per second.
    double lowPassCutoff = 0.0;
    double lowPassResonance = 0.0;
    double lowPassSweep = 0.0;
    double highPassCutoff = 0.0;
    double highPassSweep = 0.0;
    // Restart pitch, arpeggio and duty every `repeat` seconds (0: never).
    double repeat = 0.0;
    uint32_t seed = 1;

    double Length() const { return attack + sustain + decay; }
};

struct SfxRecipe {
    static constexpr double kDefaultPeakDb = -12.0;
    double peakDb = kDefaultPeakDb;
    // Soft saturation of the mixed layers (0: none). Squashes the spikes of noise bursts so an
    // explosion sounds full at the same peak instead of thin and spiky.
    double drive = 0.0;
    std::vector<SfxVoice> voices;

    /// Throws AssetError naming `file` and the line of the offending value.
    static SfxRecipe Parse(const std::string& text, const std::string& file);
};

}  // namespace tools
