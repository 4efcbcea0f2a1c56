/*
 * Parses a music score from JSON and lays its patterns end to end as one list of notes. Parse
 * reads instruments, then patterns, then the song, because each stage looks up names from the one
 * before and stores them as indexes. Within a pattern, ReadLine turns each string of step tokens
 * into notes whose start steps count from the pattern's start. SongNotes later shifts those starts
 * by the lengths of the patterns already played. Bad input throws at the line of the value
 * concerned.
 */
#include "AssetBuild/MusicScore.h"

#include <cmath>
#include <sstream>

#include "AssetBuild/JsonObjectReader.h"
#include "AssetBuild/WaveChoice.h"

namespace tools {

namespace {

constexpr double kMaxSeconds = 10.0;

MusicInstrument ReadInstrument(const std::string& name, const JsonValue& json, const std::string& file) {
    // Each nested block below gets its own reader and its own RejectUnknown, since a reader checks
    // one level only. An absent block leaves its fields as MusicInstrument initialises them.
    JsonObjectReader r(json, file);
    MusicInstrument in;
    in.name = name;
    in.wave = ReadWave(r);
    in.duty = r.Number("duty", 0.5, 0.02, 0.98);
    in.detuneCents = r.Number("detune", 0.0, 0.0, 100.0);
    in.octave = r.Integer("octave", 0, -4, 4);
    if (const JsonValue* env = r.Optional("envelope", JsonValue::Kind::Object)) {
        JsonObjectReader e(*env, file);
        // Passing the field as its own fallback keeps the struct's default when the member is
        // missing.
        in.attack = e.Number("attack", in.attack, 0.0, kMaxSeconds);
        in.decay = e.Number("decay", in.decay, 0.0, kMaxSeconds);
        in.sustainLevel = e.Number("sustain", in.sustainLevel, 0.0, 1.0);
        in.release = e.Number("release", in.release, 0.0, kMaxSeconds);
        e.RejectUnknown();
    }
    in.frequency = r.Number("frequency", in.frequency, 10.0, 20000.0);
    if (const JsonValue* drop = r.Optional("drop", JsonValue::Kind::Object)) {
        JsonObjectReader d(*drop, file);
        in.dropOctaves = d.RequiredNumber("octaves", -8.0, 8.0);
        // The lower limit keeps this above zero, because the renderer divides by it.
        in.dropTime = d.RequiredNumber("time", 0.001, kMaxSeconds);
        d.RejectUnknown();
    }
    if (const JsonValue* vib = r.Optional("vibrato", JsonValue::Kind::Object)) {
        JsonObjectReader o(*vib, file);
        in.vibratoDepth = o.RequiredNumber("depth", 0.0, 12.0);
        in.vibratoSpeed = o.RequiredNumber("speed", 0.0, 50.0);
        in.vibratoDelay = o.Number("delay", 0.0, 0.0, kMaxSeconds);
        o.RejectUnknown();
    }
    if (const JsonValue* lp = r.Optional("lowPass", JsonValue::Kind::Object)) {
        JsonObjectReader o(*lp, file);
        // The renderer runs the filter only for a cutoff above zero, so with this minimum a block
        // that is present always switches it on.
        in.lowPassCutoff = o.RequiredNumber("cutoff", 20.0, 20000.0);
        in.lowPassResonance = o.Number("resonance", 0.0, 0.0, 1.0);
        in.lowPassEnvelope = o.Number("envelope", 0.0, -8.0, 8.0);
        in.lowPassEnvelopeTime = o.Number("envelopeTime", 0.1, 0.001, kMaxSeconds);
        o.RejectUnknown();
    }
    if (const JsonValue* hp = r.Optional("highPass", JsonValue::Kind::Object)) {
        JsonObjectReader o(*hp, file);
        in.highPassCutoff = o.RequiredNumber("cutoff", 20.0, 20000.0);
        o.RejectUnknown();
    }
    in.gain = r.Number("gain", 1.0, 0.0, 4.0);
    in.pan = r.Number("pan", 0.0, -1.0, 1.0);
    in.echo = r.Number("echo", 0.0, 0.0, 1.0);
    // The limits rule out negatives, so the conversion to unsigned keeps the value.
    in.seed = unsigned(r.Integer("seed", 1, 0, 1 << 30));
    r.RejectUnknown();
    return in;
}

// "C4", "F#2", "Bb3" (upper-case letter: full velocity; lower-case: soft). A4 is 440 Hz.
bool ParseNoteName(const std::string& token, double& frequency, double& velocity) {
    // Semitones above C, because octave numbers change at C: A and B come first in the alphabet
    // but sit highest in the octave.
    static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (token.size() < 2) return false;
    char letter = token[0];
    bool soft = letter >= 'a' && letter <= 'g';
    if (!soft && !(letter >= 'A' && letter <= 'G')) return false;
    int semitone = kSemitoneOfLetter[(soft ? letter - 'a' : letter - 'A')];
    size_t pos = 1;
    // The first character is always the letter, so "bb3" is a soft B flat: the first b names the
    // note and the second lowers it.
    if (token.size() > 2 && (token[1] == '#' || token[1] == 'b')) {
        semitone += token[1] == '#' ? 1 : -1;
        pos = 2;
    }
    std::string octaveText = token.substr(pos);
    if (octaveText.empty() || octaveText.size() > 2) return false;
    for (size_t i = 0; i < octaveText.size(); ++i) {
        char c = octaveText[i];
        // A minus sign is accepted only in front of one digit, so std::stoi below always gets a
        // valid number. "10" passes here and is refused by the octave range.
        if (!((c >= '0' && c <= '9') || (c == '-' && i == 0 && octaveText.size() == 2))) return false;
    }
    int octave = std::stoi(octaveText);
    if (octave < -1 || octave > 9) return false;
    // C4 becomes 60 and A4 69. F#2 is 3 * 12 + 6 = 42, which is 27 semitones below A4, or about
    // 92.5 Hz. Cb4 gives 59, the same as B3.
    int midi = (octave + 1) * 12 + semitone;
    frequency = 440.0 * std::exp2((midi - 69) / 12.0);
    velocity = soft ? 0.6 : 1.0;
    return true;
}

// One line of steps: a note name, "x" / "o" (a hit at the instrument's own pitch, full / soft),
// "-" (hold the note before), "." (silence). "|" marks bars for the reader and is skipped.
void ReadLine(const JsonValue& json, int instrument, const MusicInstrument& in, MusicPattern& pattern,
              JsonObjectReader& r) {
    if (!json.IsString()) r.Fail(json, "a line of notes must be a string");
    std::istringstream words(json.String());
    int step = 0;
    bool holding = false;  // the last note may still be lengthened by "-"
    // Collected apart from the pattern and appended only once the step count has been checked.
    std::vector<MusicNote> notes;
    for (std::string token; words >> token;) {
        // Skipped before the count goes up, so bar marks do not take up a step.
        if (token == "|") continue;
        ++step;
        if (token == "-") {
            // `holding` is true only straight after a note or its holds, so notes.back() exists
            // below. "C4 - . -" fails at step 4, because the silence ended the note.
            if (!holding) r.Fail(json, "step " + std::to_string(step) + ": \"-\" holds nothing (no note before it)");
            ++notes.back().lengthSteps;
            continue;
        }
        holding = false;
        if (token == ".") continue;
        MusicNote note;
        note.instrument = instrument;
        note.startStep = step - 1;
        if (token == "x" || token == "o") {
            note.frequency = in.frequency;
            note.velocity = token == "x" ? 1.0 : 0.5;
        } else if (!ParseNoteName(token, note.frequency, note.velocity)) {
            r.Fail(json, "step " + std::to_string(step) + ": \"" + token +
                             "\" is not a note (C4, F#2, Bb3; lower case for soft), x, o, - or .");
        }
        // Applies to x and o hits as well as named notes: octave -1 turns 440 Hz into 220 Hz.
        note.frequency *= std::exp2(in.octave);
        notes.push_back(note);
        holding = true;
    }
    // Each line has to fill the pattern exactly, trailing silence included; a short line is not
    // padded.
    if (step != pattern.lengthSteps) {
        r.Fail(json, "line has " + std::to_string(step) + " steps, pattern \"" + pattern.name + "\" is " +
                         std::to_string(pattern.lengthSteps) + " long");
    }
    // Notes are grouped by line, not sorted by start step. The renderer sums them, so it does not
    // need them in time order.
    pattern.notes.insert(pattern.notes.end(), notes.begin(), notes.end());
}

MusicPattern ReadPattern(const std::string& name, const JsonValue& json, const MusicScore& score,
                         const std::string& file) {
    JsonObjectReader r(json, file);
    MusicPattern pattern;
    pattern.name = name;
    // The range makes the cast fit in an int. The truncated result is then compared with the
    // number as written: 16.5 becomes 16, differs and is refused.
    pattern.lengthSteps = int(r.RequiredNumber("length", 1, 1024));
    if (pattern.lengthSteps != r.Object().Find("length")->Number())
        r.Fail("\"length\" must be a whole number of steps");
    const JsonValue& tracks = r.Required("tracks", JsonValue::Kind::Object);
    for (const auto& [instrumentName, lines] : tracks.Members()) {
        // Stays -1 when no instrument matches, so a misspelt track name becomes an error.
        int index = -1;
        for (size_t i = 0; i < score.instruments.size(); ++i) {
            if (score.instruments[i].name == instrumentName) index = int(i);
        }
        if (index < 0) r.Fail(lines, "no instrument named \"" + instrumentName + "\"");
        const MusicInstrument& in = score.instruments[size_t(index)];
        // An array gives one instrument several lines that sound together, as for chords. Each
        // starts at step 0 and has its own hold state.
        if (lines.IsArray()) {
            for (const JsonValue& line : lines.Items()) ReadLine(line, index, in, pattern, r);
        } else {
            ReadLine(lines, index, in, pattern, r);
        }
    }
    r.RejectUnknown();
    return pattern;
}

}  // namespace

// An int is enough for a parsed score: 600 s at the fastest setting, 400 beats a minute with 16
// steps each, is 64000 steps.
int MusicScore::TotalSteps() const {
    int steps = 0;
    for (int index : song) steps += patterns[size_t(index)].lengthSteps;
    return steps;
}

std::vector<MusicNote> MusicScore::SongNotes() const {
    std::vector<MusicNote> notes;
    int offset = 0;
    for (int index : song) {
        const MusicPattern& pattern = patterns[size_t(index)];
        // Copied by value because a pattern may occur again in the song and its own notes must
        // keep their starts. With a 16-step pattern played twice, a note on step 4 comes out at 4
        // and 20.
        for (MusicNote note : pattern.notes) {
            note.startStep += offset;
            notes.push_back(note);
        }
        offset += pattern.lengthSteps;
    }
    return notes;
}

MusicScore MusicScore::Parse(const std::string& text, const std::string& file) {
    // The reader and the references taken below point into `root`, so it has to live until parsing
    // ends.
    JsonValue root = JsonValue::Parse(text, file);
    JsonObjectReader r(root, file);
    MusicScore score;
    score.tempo = r.RequiredNumber("tempo", 20.0, 400.0);
    score.stepsPerBeat = r.Integer("stepsPerBeat", 4, 1, 16);
    score.peakDb = r.Number("peakDb", score.peakDb, -40.0, -1.0);
    if (const JsonValue* echo = r.Optional("echo", JsonValue::Kind::Object)) {
        JsonObjectReader e(*echo, file);
        score.echoBeats = e.Number("beats", score.echoBeats, 0.05, 8.0);
        score.echoFeedback = e.Number("feedback", score.echoFeedback, 0.0, 0.9);
        score.echoLevel = e.Number("level", score.echoLevel, 0.0, 2.0);
        e.RejectUnknown();
    }
    // Has to be filled before the patterns are read, since ReadPattern looks up each track's name
    // in score.instruments.
    const JsonValue& instruments = r.Required("instruments", JsonValue::Kind::Object);
    if (instruments.Members().empty()) r.Fail(instruments, "\"instruments\" is empty");
    for (const auto& [name, json] : instruments.Members())
        score.instruments.push_back(ReadInstrument(name, json, file));

    const JsonValue& patterns = r.Required("patterns", JsonValue::Kind::Object);
    if (patterns.Members().empty()) r.Fail(patterns, "\"patterns\" is empty");
    // Passes the score with its instruments complete; the song below then finds these patterns by
    // name.
    for (const auto& [name, json] : patterns.Members()) score.patterns.push_back(ReadPattern(name, json, score, file));

    const JsonValue& song = r.Required("song", JsonValue::Kind::Array);
    if (song.Items().empty()) r.Fail(song, "\"song\" is empty");
    // Counted as the song is read: a long enough list of patterns would overflow a step count
    // summed afterwards, and pass the length check with it.
    const double secondsPerStep = 60.0 / (score.tempo * score.stepsPerBeat);
    double seconds = 0.0;
    for (const JsonValue& entry : song.Items()) {
        if (!entry.IsString()) r.Fail(entry, "\"song\" lists pattern names");
        int index = -1;
        for (size_t i = 0; i < score.patterns.size(); ++i) {
            if (score.patterns[i].name == entry.String()) index = int(i);
        }
        if (index < 0) r.Fail(entry, "no pattern named \"" + entry.String() + "\"");
        // A pattern named again adds only another index, so its notes are stored once.
        score.song.push_back(index);
        // At tempo 120 with 4 steps per beat a step lasts 0.125 s and a 64-step pattern 8 s: 75 of
        // them make exactly 600 s and pass, and the 76th is refused.
        seconds += score.patterns[size_t(index)].lengthSteps * secondsPerStep;
        if (seconds > 600.0) r.Fail(song, "the song lasts more than 600 s");
    }
    // Comes after the last read, since members not yet asked for would count as unknown.
    r.RejectUnknown();
    return score;
}

}  // namespace tools
