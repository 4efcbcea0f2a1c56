#pragma once
// Seedable uniform random numbers: float draws over a closed range, integer draws exclude
// their upper bound. One global stream (seeded by --seed) plus private streams for tests.
#include <cstdint>

#include "Engine/Core/Math.h"

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { SetSeed(seed); }
    void SetSeed(uint64_t seed);
    uint64_t NextU64();
    /// Uniform in [0, 1].
    float Value();
    /// Uniform in [min, max] (closed).
    float Range(float min, float max);
    /// Uniform in [min, max) for integers; returns min when max <= min.
    int Range(int min, int max);
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();

    /// A digest of the stream's position: two runs that drew the same numbers agree on it.
    uint64_t StateDigest() const { return m_state[0] ^ (m_state[1] * 0x9E3779B97F4A7C15ull); }
    /// The stream's exact position: a run started from it draws the same numbers again.
    struct Position {
        uint64_t a = 0, b = 0;
        bool operator==(const Position&) const = default;
    };
    Position GetPosition() const { return {m_state[0], m_state[1]}; }
    void SetPosition(Position p) {
        m_state[0] = p.a;
        m_state[1] = p.b;
    }

    /// The global stream the game draws from.
    static Random& Global();

private:
    uint64_t m_state[2] = {1, 2};
};

}  // namespace eng
