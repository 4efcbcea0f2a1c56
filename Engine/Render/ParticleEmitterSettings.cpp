#include "Engine/Render/ParticleEmitterSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {
using nlohmann::json;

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
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        v[i] = j[i].get<float>();
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

/// One number (min = max) or [min, max].
bool ReadRange(const json& j, float& lo, float& hi) {
    if (j.is_number()) {
        lo = hi = j.get<float>();
        return true;
    }
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        lo = j[0].get<float>();
        hi = j[1].get<float>();
        return lo <= hi;
    }
    return false;
}

bool ReadVec2(const json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

template <class Key, class ReadValue>
bool ReadKeys(const json& j, std::vector<Key>& out, ReadValue readValue) {
    if (!j.is_array()) return false;
    std::vector<Key> keys;
    float lastT = -1;
    for (const auto& k : j) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) return false;
        Key key;
        key.t = k[0].get<float>();
        if (key.t < 0 || key.t > 1 || key.t < lastT) return false;
        lastT = key.t;
        if (!readValue(k[1], key)) return false;
        keys.push_back(key);
    }
    out = std::move(keys);
    return true;
}

template <class Key, class Value, class Mix>
Value Evaluate(const std::vector<Key>& keys, float t, Value fallback, Value Key::*member, Mix mix) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().t) return keys.front().*member;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].t) {
            float span = keys[i].t - keys[i - 1].t;
            float u = span > 0 ? (t - keys[i - 1].t) / span : 1.0f;
            return mix(keys[i - 1].*member, keys[i].*member, u);
        }
    }
    return keys.back().*member;
}
}  // namespace

Color ParticleEmitterSettings::ColorAt(float t) const {
    return Evaluate(colorOverLife, t, Color::White(), &ColorKey::color,
                    [](Color a, Color b, float u) { return Color::Lerp(a, b, u); });
}

float ParticleEmitterSettings::SizeAt(float t) const {
    return Evaluate(sizeOverLife, t, 1.0f, &FloatKey::value, [](float a, float b, float u) { return a + (b - a) * u; });
}

bool ParticleEmitterSettings::ReadJson(const std::string& jsonText, std::string* error) {
    json doc = json::parse(jsonText, nullptr, false);
    if (doc.is_discarded()) {
        if (error) *error = "emitter settings: not valid JSON";
        return false;
    }
    return ReadJsonValue(doc, error);
}

bool ParticleEmitterSettings::ReadJsonValue(const json& doc, std::string* error) {
    if (!doc.is_object()) {
        if (error) *error = "emitter settings: expected an object";
        return false;
    }
    ParticleEmitterSettings s = *this;  // all or nothing
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        const json& v = it.value();
        std::string expected;
        bool ok = true;
        auto number = [&](float& out, float min) {
            expected = min > 0 ? "a positive number" : "a number of at least 0";
            if (!v.is_number()) return false;
            out = v.get<float>();
            return min > 0 ? out > 0 : out >= 0;
        };
        auto flag = [&](bool& out) {
            expected = "true or false";
            if (!v.is_boolean()) return false;
            out = v.get<bool>();
            return true;
        };
        if (key == "duration") ok = number(s.duration, 1);
        else if (key == "looping") ok = flag(s.looping);
        else if (key == "playOnStart") ok = flag(s.playOnStart);
        else if (key == "startDelay") ok = number(s.startDelay, 0);
        else if (key == "rate") ok = number(s.rateOverTime, 0);
        else if (key == "bursts") {
            expected = "[{\"time\": t, \"count\": n}, ...]";
            std::vector<ParticleBurst> bursts;
            ok = v.is_array();
            for (size_t i = 0; ok && i < v.size(); ++i) {
                const json& b = v[i];
                ok = b.is_object() && b.contains("count") && b["count"].is_number_integer() && b["count"].get<int>() >= 0 &&
                     (!b.contains("time") || (b["time"].is_number() && b["time"].get<float>() >= 0));
                if (ok) bursts.push_back({b.value("time", 0.0f), b["count"].get<int>()});
            }
            if (ok) {
                std::sort(bursts.begin(), bursts.end(), [](auto& a, auto& b) { return a.time < b.time; });
                s.bursts = std::move(bursts);
            }
        } else if (key == "lifetime") {
            expected = "a number or [min, max]";
            ok = ReadRange(v, s.lifetimeMin, s.lifetimeMax) && s.lifetimeMin >= 0;
        } else if (key == "speed") {
            expected = "a number or [min, max]";
            ok = ReadRange(v, s.speedMin, s.speedMax);
        } else if (key == "size") {
            expected = "a number or [min, max]";
            ok = ReadRange(v, s.sizeMin, s.sizeMax) && s.sizeMin >= 0;
        } else if (key == "direction") {
            expected = "degrees";
            ok = v.is_number();
            if (ok) s.directionDegrees = v.get<float>();
        } else if (key == "spread") {
            expected = "degrees";
            ok = v.is_number();
            if (ok) s.spreadDegrees = v.get<float>();
        } else if (key == "shape") {
            expected = "\"point\", \"circle\" or \"box\"";
            std::string name = v.is_string() ? v.get<std::string>() : "";
            if (name == "point") s.shape = EmitterShape::Point;
            else if (name == "circle") s.shape = EmitterShape::Circle;
            else if (name == "box") s.shape = EmitterShape::Box;
            else ok = false;
        } else if (key == "radius") ok = number(s.radius, 0);
        else if (key == "box") {
            expected = "[width, height]";
            ok = ReadVec2(v, s.boxSize);
        } else if (key == "gravity") {
            expected = "[x, y]";
            ok = ReadVec2(v, s.gravity);
        } else if (key == "drag") ok = number(s.drag, 0);
        else if (key == "color") {
            expected = "\"#rrggbb(aa)\" or [r, g, b(, a)]";
            ok = ReadColor(v, s.color);
            if (ok && !doc.contains("color2")) s.color2 = s.color;
        } else if (key == "color2") {
            expected = "\"#rrggbb(aa)\" or [r, g, b(, a)]";
            ok = ReadColor(v, s.color2);
        } else if (key == "colorOverLife") {
            expected = "[[t, colour], ...] with t rising in 0..1";
            ok = ReadKeys(v, s.colorOverLife, [](const json& c, ColorKey& k) { return ReadColor(c, k.color); });
        } else if (key == "sizeOverLife") {
            expected = "[[t, factor], ...] with t rising in 0..1";
            ok = ReadKeys(v, s.sizeOverLife, [](const json& c, FloatKey& k) {
                if (!c.is_number()) return false;
                k.value = c.get<float>();
                return true;
            });
        } else if (key == "maxParticles") {
            expected = "a whole number from 1 to 100000";
            ok = v.is_number_integer() && v.get<int>() >= 1 && v.get<int>() <= 100000;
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
            if (ok) s.seed = static_cast<uint32_t>(v.get<uint64_t>());
        } else {
            if (error) *error = "emitter settings: unknown key \"" + key + "\"";
            return false;
        }
        if (!ok) {
            if (error) *error = "emitter settings: \"" + key + "\" must be " + expected + ", got " + v.dump();
            return false;
        }
    }
    *this = std::move(s);
    return true;
}

}  // namespace eng
