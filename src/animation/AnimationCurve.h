#pragma once
// A curve through keys of (time, value, in-slope, out-slope), evaluated by
// cubic Hermite interpolation between neighbouring keys and held at the first
// and last value outside them.

#include <vector>

namespace gr {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<CurveKey> keys);

    // Keys are kept sorted by time.
    void addKey(const CurveKey& key);
    const std::vector<CurveKey>& keys() const { return keys_; }
    float Evaluate(float time) const;

private:
    std::vector<CurveKey> keys_;
};

}  // namespace gr
