#pragma once
// What a particle emitter does, as data. Scene and template files give these as JSON (every key
// optional, unknown keys refused):
//
//   { "duration": 1.0, "looping": false, "playOnStart": true, "startDelay": 0,
//     "rate": 20,                                  particles per second while emitting
//     "bursts": [ { "time": 0, "count": 30 } ],    extra particles at a time within a cycle
//     "lifetime": [0.5, 1.0], "speed": [0.2, 0.4], "size": [0.01, 0.02],   [min, max] or one number
//     "direction": 90, "spread": 360,              degrees, counter-clockwise from +x; cone width
//     "shape": "point" | "circle" | "box", "radius": 0.05, "box": [0.5, 0.02],
//     "gravity": [0, -0.5], "drag": 0.0,           units/s^2; fraction of speed lost per second
//     "color": "#ffcc00", "color2": "#ff6600",     start colour picked between the two
//     "colorOverLife": [[0, "#ffffffff"], [1, "#ffffff00"]],   multiplies the start colour
//     "sizeOverLife": [[0, 1], [1, 0]],                        multiplies the start size
//     "maxParticles": 500, "space": "local" | "world", "blend": "alpha" | "additive",
//     "seed": 1 }
// Colours are "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Core/Math.h"
#include "Engine/Render/BlendMode.h"

namespace eng {

enum class ParticleSpace : uint8_t { Local, World };
enum class EmitterShape : uint8_t { Point, Circle, Box };

struct ParticleBurst {
    float time = 0;
    int count = 0;
};

struct ColorKey {
    float t = 0;
    Color color;
};

struct FloatKey {
    float t = 0;
    float value = 1;
};

struct ParticleEmitterSettings {
    float duration = 5.0f;
    bool looping = true;
    bool playOnStart = true;
    float startDelay = 0.0f;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    float lifetimeMin = 1.0f, lifetimeMax = 1.0f;
    float speedMin = 0.5f, speedMax = 0.5f;
    float sizeMin = 0.02f, sizeMax = 0.02f;
    float directionDegrees = 90.0f;
    float spreadDegrees = 360.0f;
    EmitterShape shape = EmitterShape::Point;
    float radius = 0.0f;
    Vec2 boxSize;
    Vec2 gravity;
    float drag = 0.0f;
    Color color = Color::White();
    Color color2 = Color::White();
    std::vector<ColorKey> colorOverLife;  // empty: white all life
    std::vector<FloatKey> sizeOverLife;   // empty: 1 all life
    int maxParticles = 1000;
    ParticleSpace space = ParticleSpace::Local;
    BlendMode blend = BlendMode::Alpha;
    uint32_t seed = 1;

    /// Colour multiplier at `t` = age / lifetime (0..1), interpolated between keys.
    Color ColorAt(float t) const;
    float SizeAt(float t) const;

    /// Reads the keys present in `jsonText` over the current values. On a bad value returns
    /// false with a message naming the key; the settings are then left as they were.
    bool ReadJson(const std::string& jsonText, std::string* error);
    bool ReadJsonValue(const nlohmann::json& doc, std::string* error);
};

}  // namespace eng
