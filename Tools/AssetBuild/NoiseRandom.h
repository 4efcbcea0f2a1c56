#pragma once
// A tiny seeded generator (PCG32) for noise waves. Same seed, same noise on every machine and
// compiler: the standard library's distributions make no such promise.
#include <cstdint>

namespace tools {

class NoiseRandom {
public:
    explicit NoiseRandom(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed) {
        m_state = 0;
        NextBits();
        m_state += seed;
        NextBits();
    }

    uint32_t NextBits() {
        uint64_t old = m_state;
        m_state = old * 6364136223846793005ULL + 1442695040888963407ULL;
        uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = uint32_t(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    /// Uniform in [-1, 1).
    float NextSigned() { return float(NextBits() >> 8) * (2.0f / 16777216.0f) - 1.0f; }

private:
    uint64_t m_state = 0;
};

}  // namespace tools
