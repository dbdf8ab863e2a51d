#include "platform/core/Random.h"

#include <algorithm>

namespace gr {

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<std::int64_t>(rng_() % span));
}

float Random::value() {
    // 24 bits map exactly onto floats in [0, 1]; both ends can come up.
    return static_cast<float>(rng_() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float lo, float hi) {
    if (hi < lo) std::swap(lo, hi);
    return lo + (hi - lo) * value();
}

}  // namespace gr
