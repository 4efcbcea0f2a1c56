#pragma once
// A looping music score: a tempo, synth instruments, patterns of notes on a step grid and the
// order the patterns play in. See Tools/AssetBuild/README.md for the JSON form.
#include <string>
#include <vector>

#include "AssetBuild/Oscillator.h"

namespace tools {

struct MusicInstrument {
    std::string name;
    Waveform wave = Waveform::Square;
    double duty = 0.5;
    double detuneCents = 0.0;  // > 0: a second oscillator this far apart, for a fatter tone
    int octave = 0;            // shift of every note the instrument plays
    // Envelope: attack to 1, decay to the sustain level, release after the note's last step.
    double attack = 0.002;
    double decay = 0.1;
    double sustainLevel = 0.7;
    double release = 0.05;
    // Pitch of hits ("x", "o") and the pitch drop every note starts with (kicks, toms, zaps).
    double frequency = 110.0;
    double dropOctaves = 0.0;
    double dropTime = 0.03;     // seconds for the drop to fall by 1/e
    double vibratoDepth = 0.0;  // semitones
    double vibratoSpeed = 0.0;  // Hz
    double vibratoDelay = 0.0;  // seconds into the note before the vibrato starts
    // Filters; a cutoff of 0 leaves the filter out. The low-pass opens by `lowPassEnvelope`
    // octaves at the start of each note and settles back with `lowPassEnvelopeTime`.
    double lowPassCutoff = 0.0;
    double lowPassResonance = 0.0;
    double lowPassEnvelope = 0.0;
    double lowPassEnvelopeTime = 0.1;
    double highPassCutoff = 0.0;
    double gain = 1.0;
    double pan = 0.0;   // -1 left .. 1 right
    double echo = 0.0;  // share sent to the echo
    unsigned seed = 1;
};

struct MusicNote {
    int instrument = 0;
    int startStep = 0;  // from the start of the song
    int lengthSteps = 1;
    double frequency = 0.0;
    double velocity = 1.0;
};

struct MusicPattern {
    std::string name;
    int lengthSteps = 0;
    // Notes with steps counted from the pattern's start.
    std::vector<MusicNote> notes;
};

struct MusicScore {
    double tempo = 120.0;  // beats per minute
    int stepsPerBeat = 4;
    double peakDb = -8.0;
    double echoBeats = 0.75;     // delay of each echo repeat
    double echoFeedback = 0.35;  // level of each repeat relative to the one before
    double echoLevel = 0.5;      // level of the echo in the mix
    std::vector<MusicInstrument> instruments;
    std::vector<MusicPattern> patterns;
    std::vector<int> song;  // pattern indices in play order; loops back to the first

    int TotalSteps() const;
    /// Every note of the song, pattern by pattern, with steps from the song's start.
    std::vector<MusicNote> SongNotes() const;

    /// Throws AssetError naming `file` and the line of the offending value.
    static MusicScore Parse(const std::string& text, const std::string& file);
};

}  // namespace tools
