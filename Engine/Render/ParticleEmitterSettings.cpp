/*
 * Turns emitter settings JSON into a checked ParticleEmitterSettings and evaluates its over-life
 * curves. ReadJson parses text and passes the result to ReadJsonValue, which reads each key into a
 * copy and replaces the current settings only after the last key has passed. Small readers test
 * type and range before they convert a value, because the simulation uses these numbers directly.
 * ColorAt and SizeAt share Evaluate, which depends on the rising key order that ReadKeys enforces.
 */
#include "Engine/Render/ParticleEmitterSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "Engine/Data/FieldCodec.h"

namespace eng {

namespace {
using nlohmann::json;

/// A number that fits the settings' maths: finite and within [min, max].
bool InRange(const json& j, float min, float max) {
    // get<double> throws on a string, array or object, so the type is tested first.
    if (!j.is_number()) return false;
    // Compared as a double, before any narrowing: 1e300 fails the range here instead of turning
    // into infinity as a float.
    const double v = j.get<double>();
    return std::isfinite(v) && v >= min && v <= max;
}

// Caps the rate, a burst's count and maxParticles. The messages for "bursts" and "maxParticles"
// spell out 100000, so change them together with this.
constexpr float kMaxParticleCount = 100000;

/// A colour channel or alpha, 0..1.
bool IsChannel(const json& j) { return InRange(j, 0.0f, 1.0f); }

/// Bounds of the settings' numbers: lengths in seconds, sizes and speeds in world units
/// (a room is about 4 units across), angles in degrees.
constexpr float kMaxSeconds = 3600;
// Also bounds drag and the size factors. Several messages below spell out 1000 and must follow a
// change here.
constexpr float kMaxDistance = 1000;
constexpr float kMaxDegrees = 3600;

// Accepts a hex string or an array of channels and writes `out` only on success. The string's
// length picks the form: "#ff6600" gives 255, 102, 0 and keeps alpha at 255, while nine characters
// must supply the alpha too.
bool ReadColor(const json& j, Color& out) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        bool ok = false;
        if (s.size() == 7 && s[0] == '#') ok = std::sscanf(s.c_str() + 1, "%02x%02x%02x", &r, &g, &b) == 3;
        if (s.size() == 9 && s[0] == '#') ok = std::sscanf(s.c_str() + 1, "%02x%02x%02x%02x", &r, &g, &b, &a) == 4;
        if (!ok) return false;
        out = Color::FromRGBA8(uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a));
        return true;
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
    // Starts at 1 so that a three-channel array comes out opaque.
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!IsChannel(j[i])) return false;
        v[i] = j[i].get<float>();
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

/// One number (min = max) or [min, max], each within [min, max].
bool ReadRange(const json& j, float& lo, float& hi, float min, float max) {
    // A single number sets both ends: 0.5 reads as the range 0.5 to 0.5.
    if (InRange(j, min, max)) {
        lo = hi = j.get<float>();
        return true;
    }
    if (j.is_array() && j.size() == 2 && InRange(j[0], min, max) && InRange(j[1], min, max)) {
        lo = j[0].get<float>();
        hi = j[1].get<float>();
        // A reversed pair such as [2, 1] is refused, with `lo` and `hi` already written by then.
        // The callers pass fields of a copy that they drop on failure.
        return lo <= hi;
    }
    return false;
}

// Needs exactly two numbers, both held to the same bounds, and leaves `out` alone otherwise.
bool ReadVec2(const json& j, Vec2& out, float min, float max) {
    if (!j.is_array() || j.size() != 2 || !InRange(j[0], min, max) || !InRange(j[1], min, max)) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

// Reads [[t, value], ...] for either key type; `readValue` checks and stores the value half. Keys
// gather in a local vector, so a bad entry leaves `out` as it was. An empty array is valid and
// clears the curve, which makes Evaluate return its fallback.
template <class Key, class ReadValue>
bool ReadKeys(const json& j, std::vector<Key>& out, ReadValue readValue) {
    if (!j.is_array()) return false;
    std::vector<Key> keys;
    // Below the lowest allowed t, so the first key passes the order test even at 0.
    float lastT = -1;
    for (const auto& k : j) {
        if (!k.is_array() || k.size() != 2 || !InRange(k[0], 0, 1)) return false;
        Key key;
        key.t = k[0].get<float>();
        // Only a falling t is refused. Two keys may share a t, which makes a sudden step in the
        // curve.
        if (key.t < lastT) return false;
        lastT = key.t;
        if (!readValue(k[1], key)) return false;
        keys.push_back(key);
    }
    out = std::move(keys);
    return true;
}

// Interpolates one member of the keys at `t`, and needs them sorted by t. Before the first key and
// after the last the curve is flat. With size keys [0, 1] and [1, 0], t = 0.25 gives u = 0.25 and
// a size factor of 0.75.
template <class Key, class Value, class Mix>
Value Evaluate(const std::vector<Key>& keys, float t, Value fallback, Value Key::*member, Mix mix) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().t) return keys.front().*member;
    for (size_t i = 1; i < keys.size(); ++i) {
        // The first key at or past `t` closes the segment, and the key before it lies below `t`,
        // or the search would have ended earlier. Of two keys at 0.5, the first ends the curve up
        // to 0.5 and the second starts what follows.
        if (t <= keys[i].t) {
            float span = keys[i].t - keys[i - 1].t;
            float u = span > 0 ? (t - keys[i - 1].t) / span : 1.0f;
            return mix(keys[i - 1].*member, keys[i].*member, u);
        }
    }
    return keys.back().*member;
}
}  // namespace

// The fallback is the neutral factor, since DrawColor multiplies the particle's own colour by this
// result.
Color ParticleEmitterSettings::ColorAt(float t) const {
    return Evaluate(colorOverLife, t, Color::White(), &ColorKey::color,
                    [](Color a, Color b, float u) { return Color::Lerp(a, b, u); });
}

float ParticleEmitterSettings::SizeAt(float t) const {
    return Evaluate(sizeOverLife, t, 1.0f, &FloatKey::value, [](float a, float b, float u) { return a + (b - a) * u; });
}

bool ParticleEmitterSettings::ReadJson(const std::string& jsonText, std::string* error) {
    // With exceptions turned off, malformed text comes back as a discarded value, which is tested
    // next.
    json doc = json::parse(jsonText, nullptr, false);
    if (doc.is_discarded()) {
        if (error) *error = "emitter settings: not valid JSON";
        return false;
    }
    return ReadJsonValue(doc, error);
}

// Also the entry point for the scene field codec, which already holds parsed JSON. `error` may be
// null.
bool ParticleEmitterSettings::ReadJsonValue(const json& doc, std::string* error) {
    if (!doc.is_object()) {
        if (error) *error = "emitter settings: expected an object";
        return false;
    }
    ParticleEmitterSettings s = *this;  // all or nothing
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        const json& v = it.value();
        // Each branch fills this in with its check, and the shared failure message at the end of
        // the loop uses it.
        std::string expected;
        bool ok = true;
        // `above`: the lowest value itself is not allowed (a duration of 0).
        auto number = [&](float& out, float min, float max, bool above = false) {
            expected = std::string(above ? "a number above " : "a number from ") + DescribeNumber(min) + " to " +
                       DescribeNumber(max);
            // The second test looks at the value as a float: 1e-50 passes the range as a double
            // but narrows to 0, so an exclusive minimum still refuses it.
            if (!InRange(v, min, max) || (above && v.get<float>() <= min)) return false;
            out = v.get<float>();
            return true;
        };
        auto flag = [&](bool& out) {
            expected = "true or false";
            if (!v.is_boolean()) return false;
            out = v.get<bool>();
            return true;
        };
        if (key == "duration") ok = number(s.duration, 0, kMaxSeconds, true);
        else if (key == "looping") ok = flag(s.looping);
        else if (key == "playOnStart") ok = flag(s.playOnStart);
        else if (key == "startDelay") ok = number(s.startDelay, 0, kMaxSeconds);
        else if (key == "rate") ok = number(s.rateOverTime, 0, kMaxParticleCount);
        else if (key == "bursts") {
            expected = "[{\"time\": t, \"count\": n}, ...] with a count from 0 to 100000";
            // Built aside, so the list is replaced as a whole and never appended to the bursts
            // already there.
            std::vector<ParticleBurst> bursts;
            ok = v.is_array();
            for (size_t i = 0; ok && i < v.size(); ++i) {
                const json& b = v[i];
                // The count is required and must be written as an integer: 30 passes, 30.0 does
                // not. The time may be left out and is then 0.
                ok = b.is_object() && b.contains("count") && b["count"].is_number_integer() &&
                     InRange(b["count"], 0, kMaxParticleCount) &&
                     (!b.contains("time") || InRange(b["time"], 0, kMaxSeconds));
                // A misspelt member is refused here, just as unknown keys are at the top level.
                for (auto m = b.begin(); ok && m != b.end(); ++m) ok = m.key() == "time" || m.key() == "count";
                if (ok) bursts.push_back({b.value("time", 0.0f), b["count"].get<int>()});
            }
            if (ok) {
                // RunEmitter walks the bursts with an index that only moves forward within a
                // cycle, so a late burst listed first would hold back the earlier ones. Bursts
                // with equal times may end up in either order.
                std::sort(bursts.begin(), bursts.end(), [](auto& a, auto& b) { return a.time < b.time; });
                s.bursts = std::move(bursts);
            }
        } else if (key == "lifetime") {
            expected = "a number or [min, max] from 0 to 3600";
            ok = ReadRange(v, s.lifetimeMin, s.lifetimeMax, 0, kMaxSeconds);
        } else if (key == "speed") {
            expected = "a number or [min, max] from -1000 to 1000";
            // A negative speed is allowed and sends particles against the direction angle.
            ok = ReadRange(v, s.speedMin, s.speedMax, -kMaxDistance, kMaxDistance);
        } else if (key == "size") {
            expected = "a number or [min, max] from 0 to 1000";
            ok = ReadRange(v, s.sizeMin, s.sizeMax, 0, kMaxDistance);
        } else if (key == "direction") {
            ok = number(s.directionDegrees, -kMaxDegrees, kMaxDegrees);
        } else if (key == "spread") {
            ok = number(s.spreadDegrees, -kMaxDegrees, kMaxDegrees);
        } else if (key == "shape") {
            expected = "\"point\", \"circle\" or \"box\"";
            // Any other JSON type matches no name below, and get<std::string> is not called on it,
            // as it would throw.
            std::string name = v.is_string() ? v.get<std::string>() : "";
            if (name == "point") s.shape = EmitterShape::Point;
            else if (name == "circle") s.shape = EmitterShape::Circle;
            else if (name == "box") s.shape = EmitterShape::Box;
            else ok = false;
        } else if (key == "radius") ok = number(s.radius, 0, kMaxDistance);
        else if (key == "box") {
            expected = "[width, height] from 0 to 1000";
            ok = ReadVec2(v, s.boxSize, 0, kMaxDistance);
        } else if (key == "gravity") {
            expected = "[x, y] from -1000 to 1000";
            ok = ReadVec2(v, s.gravity, -kMaxDistance, kMaxDistance);
        } else if (key == "drag") ok = number(s.drag, 0, kMaxDistance);
        else if (key == "color") {
            expected = "\"#rrggbb(aa)\" or [r, g, b(, a)]";
            ok = ReadColor(v, s.color);
            // A lone "color" gives one solid start colour, even if the settings held a different
            // color2 before. The whole document is searched, so the order of the two keys does not
            // matter.
            if (ok && !doc.contains("color2")) s.color2 = s.color;
        } else if (key == "color2") {
            expected = "\"#rrggbb(aa)\" or [r, g, b(, a)]";
            ok = ReadColor(v, s.color2);
        } else if (key == "colorOverLife") {
            expected = "[[t, colour], ...] with t rising in 0..1";
            ok = ReadKeys(v, s.colorOverLife, [](const json& c, ColorKey& k) { return ReadColor(c, k.color); });
        } else if (key == "sizeOverLife") {
            expected = "[[t, factor], ...] with t rising in 0..1 and factors from 0 to 1000";
            ok = ReadKeys(v, s.sizeOverLife, [](const json& c, FloatKey& k) {
                if (!InRange(c, 0, kMaxDistance)) return false;
                k.value = c.get<float>();
                return true;
            });
        } else if (key == "maxParticles") {
            expected = "a whole number from 1 to 100000";
            ok = v.is_number_integer() && InRange(v, 1, kMaxParticleCount);
            if (ok) s.maxParticles = v.get<int>();
        } else if (key == "space") {
            expected = "\"local\" or \"world\"";
            std::string name = v.is_string() ? v.get<std::string>() : "";
            if (name == "local") s.space = ParticleSpace::Local;
            else if (name == "world") s.space = ParticleSpace::World;
            else ok = false;
        } else if (key == "blend") {
            expected = "\"alpha\" or \"additive\"";
            std::string name = v.is_string() ? v.get<std::string>() : "";
            if (name == "alpha") s.blend = BlendMode::Alpha;
            else if (name == "additive") s.blend = BlendMode::Additive;
            else ok = false;
        } else if (key == "seed") {
            expected = "a non-negative whole number";
            ok = v.is_number_unsigned() || (v.is_number_integer() && v.get<int64_t>() >= 0);
            // Compared at 64 bits before the cast, which would otherwise wrap: 4294967296 would
            // become seed 0.
            ok = ok && v.get<uint64_t>() <= UINT32_MAX;
            if (ok) s.seed = static_cast<uint32_t>(v.get<uint64_t>());
        } else {
            if (error) *error = "emitter settings: unknown key \"" + key + "\"";
            return false;
        }
        // Returning here drops the copy, so keys read earlier in this call have no effect either.
        if (!ok) {
            if (error) *error = "emitter settings: \"" + key + "\" must be " + expected + ", got " + DescribeJson(v);
            return false;
        }
    }
    *this = std::move(s);
    return true;
}

}  // namespace eng
