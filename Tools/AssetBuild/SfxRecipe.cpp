/*
 * Turns the JSON text of a sound effect into a SfxRecipe, range-checking numbers as it reads them.
 * The root object either holds a "layers" array with one voice per element, or is itself the
 * single voice, with the recipe's settings beside the voice's. In each object RejectUnknown comes
 * after the last read, so a new member has to be read before that call.
 */
#include "AssetBuild/SfxRecipe.h"

#include "AssetBuild/JsonObjectReader.h"
#include "AssetBuild/WaveChoice.h"

namespace tools {

namespace {

constexpr double kMaxSeconds = 10.0;

void ReadEnvelope(JsonObjectReader& r, SfxVoice& v) {
    const JsonValue& json = r.Required("envelope", JsonValue::Kind::Object);
    JsonObjectReader e(json, r.File());
    v.attack = e.Number("attack", 0.0, 0.0, kMaxSeconds);
    v.sustain = e.Number("sustain", 0.0, 0.0, kMaxSeconds);
    v.punch = e.Number("punch", 0.0, 0.0, 4.0);
    v.decay = e.Number("decay", 0.0, 0.0, kMaxSeconds);
    v.curve = e.Number("curve", 1.0, 0.1, 8.0);
    e.RejectUnknown();
    // Each part may last 10 s on its own, so the sum needs its own check: an attack of 6 and a
    // sustain of 6 pass above and fail here at 12. An empty envelope object fails too, since
    // attack, sustain and decay default to 0.
    if (v.Length() < 0.005) e.Fail("the envelope must last at least 0.005 s");
    if (v.Length() > kMaxSeconds) e.Fail("the envelope lasts longer than 10 s");
}

void ReadArpeggioStep(const JsonValue& json, const std::string& file, SfxVoice& v) {
    JsonObjectReader a(json, file);
    SfxArpeggioStep step;
    step.at = a.RequiredNumber("at", 0.0, kMaxSeconds);
    step.semitones = a.RequiredNumber("semitones", -48.0, 48.0);
    a.RejectUnknown();
    // Equal times pass. The synth uses the last step already reached, so of two steps at the same
    // time the later one wins.
    if (!v.arpeggio.empty() && step.at < v.arpeggio.back().at) a.Fail("arpeggio steps must be in time order");
    v.arpeggio.push_back(step);
}

// A layer is read through its own reader. A top-level voice shares the root object with peakDb and
// drive, so it goes through the caller's reader, and Parse rejects unknown members once both have
// read theirs; `outer` must not be null then.
SfxVoice ReadVoice(const JsonValue& json, const std::string& file, bool topLevel, JsonObjectReader* outer) {
    JsonObjectReader own(json, file);
    JsonObjectReader& r = topLevel ? *outer : own;
    SfxVoice v;
    v.wave = ReadWave(r);
    ReadEnvelope(r, v);
    v.frequency = r.RequiredNumber("frequency", 10.0, 20000.0);
    v.minFrequency = r.Number("minFrequency", 10.0, 10.0, 20000.0);
    v.maxFrequency = r.Number("maxFrequency", 20000.0, 10.0, 20000.0);
    // The synth passes these two to std::clamp, which requires the lower bound not to exceed the
    // upper.
    if (v.minFrequency > v.maxFrequency) r.Fail("minFrequency is above maxFrequency");
    v.slide = r.Number("slide", 0.0, -200.0, 200.0);
    v.deltaSlide = r.Number("deltaSlide", 0.0, -2000.0, 2000.0);
    if (const JsonValue* vib = r.Optional("vibrato", JsonValue::Kind::Object)) {
        JsonObjectReader o(*vib, file);
        v.vibratoDepth = o.RequiredNumber("depth", 0.0, 24.0);
        v.vibratoSpeed = o.RequiredNumber("speed", 0.0, 200.0);
        o.RejectUnknown();
    }
    if (const JsonValue* trem = r.Optional("tremolo", JsonValue::Kind::Object)) {
        JsonObjectReader o(*trem, file);
        v.tremoloDepth = o.RequiredNumber("depth", 0.0, 1.0);
        v.tremoloSpeed = o.RequiredNumber("speed", 0.0, 200.0);
        o.RejectUnknown();
    }
    // Either a single step object or an array of them; an empty array leaves the voice without an
    // arpeggio.
    if (const JsonValue* arp = r.OptionalAny("arpeggio")) {
        if (arp->IsArray()) {
            for (const JsonValue& step : arp->Items()) ReadArpeggioStep(step, file, v);
        } else {
            ReadArpeggioStep(*arp, file, v);
        }
    }
    v.duty = r.Number("duty", 0.5, 0.02, 0.98);
    v.dutySweep = r.Number("dutySweep", 0.0, -20.0, 20.0);
    if (const JsonValue* lp = r.Optional("lowPass", JsonValue::Kind::Object)) {
        JsonObjectReader o(*lp, file);
        v.lowPassCutoff = o.RequiredNumber("cutoff", 20.0, 20000.0);
        v.lowPassResonance = o.Number("resonance", 0.0, 0.0, 1.0);
        v.lowPassSweep = o.Number("sweep", 0.0, -100.0, 100.0);
        o.RejectUnknown();
    }
    if (const JsonValue* hp = r.Optional("highPass", JsonValue::Kind::Object)) {
        JsonObjectReader o(*hp, file);
        v.highPassCutoff = o.RequiredNumber("cutoff", 20.0, 20000.0);
        v.highPassSweep = o.Number("sweep", 0.0, -100.0, 100.0);
        o.RejectUnknown();
    }
    v.repeat = r.Number("repeat", 0.0, 0.0, kMaxSeconds);
    if (v.repeat > 0.0 && v.repeat < 0.01) r.Fail("repeat must be 0 (off) or at least 0.01 s");
    v.seed = uint32_t(r.Integer("seed", 1, 0, 1 << 30));
    v.gain = r.Number("gain", 1.0, 0.0, 4.0);
    v.delay = r.Number("delay", 0.0, 0.0, kMaxSeconds);
    if (!topLevel) own.RejectUnknown();
    return v;
}

}  // namespace

SfxRecipe SfxRecipe::Parse(const std::string& text, const std::string& file) {
    JsonValue root = JsonValue::Parse(text, file);
    JsonObjectReader r(root, file);
    SfxRecipe recipe;
    recipe.peakDb = r.Number("peakDb", kDefaultPeakDb, -40.0, -1.0);
    recipe.drive = r.Number("drive", 0.0, 0.0, 20.0);
    // Both branches leave at least one voice in the recipe, because an empty array is refused.
    if (const JsonValue* layers = r.Optional("layers", JsonValue::Kind::Array)) {
        if (layers->Items().empty()) r.Fail(*layers, "\"layers\" is empty");
        for (const JsonValue& layer : layers->Items()) recipe.voices.push_back(ReadVoice(layer, file, false, nullptr));
    } else {
        recipe.voices.push_back(ReadVoice(root, file, true, &r));
    }
    r.RejectUnknown();
    return recipe;
}

}  // namespace tools
