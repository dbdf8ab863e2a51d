#pragma once
// Seedable random numbers: integers in a half-open range, floats in a closed one.

#include <cstdint>
#include <random>

namespace gr {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : rng_(seed) {}
    void seed(std::uint64_t s) { rng_.seed(s); }

    // [lo, hi); returns lo when the range is empty.
    int range(int lo, int hi);
    // [lo, hi] (either order).
    float range(float lo, float hi);
    // [0, 1].
    float value();

private:
    std::mt19937_64 rng_;
};

}  // namespace gr
