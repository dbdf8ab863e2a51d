#pragma once
// The generators' random numbers: PCG32 with our own conversions, never the
// standard distributions (their results differ between library versions), so
// every asset comes out the same byte for byte from the same seed.

#include <cstdint>

namespace gr::assetgen {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(0) {
        next();
        state_ += seed;
        next();
    }
    std::uint32_t next() {
        std::uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
        auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    float uniform() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
    float range(float a, float b) { return a + (b - a) * uniform(); }
    float signedUnit() { return uniform() * 2.0f - 1.0f; }  // [-1, 1)
    int below(int n) { return static_cast<int>(uniform() * static_cast<float>(n)); }

private:
    std::uint64_t state_;
};

// A hash of lattice coordinates for noise: the same point gives the same value everywhere.
inline std::uint32_t hash3(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

}  // namespace gr::assetgen
