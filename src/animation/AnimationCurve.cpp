/*
 * Keeps the keys in time order, which the end checks and the binary search in Evaluate rely on.
 * Both the constructor and addKey place a key after earlier ones of the same time.
 */
#include "animation/AnimationCurve.h"

#include <algorithm>

namespace gr {

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

void AnimationCurve::addKey(const CurveKey& key) {
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const CurveKey& k) { return t < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    // A curve without keys evaluates to 0.
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The end checks leave time strictly inside the keys, so hi has a key before it.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& k1 = *hi;
    const CurveKey& k0 = *(hi - 1);
    float span = k1.time - k0.time;
    if (span <= 0.0f) return k1.value;  // two keys at one time: the later one holds
    float s = (time - k0.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // Slopes are per unit of time, hence the factor span. Flat keys (0, 0) and (2, 10) at time 1
    // give s = 0.5 and 5.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

}  // namespace gr
