#pragma once
// Scales an object's local scale from its start value toward Destination by
// the fraction Elapsed; snaps and completes within MinArrivalDistance.

#include <glm/vec3.hpp>

#include "animation/TransformRateKeyFrame.h"

namespace gr {

class ScaleToKeyFrame : public TransformRateKeyFrame<ScaleToKeyFrame, glm::vec3> {
public:
    static constexpr float MinArrivalDistance = 0.05f;

    ScaleToKeyFrame(int id, Transform& source, const glm::vec3& destination, float speed)
        : TransformRateKeyFrame(id, source, destination, speed, glm::vec3(1.0f)) {}

    static glm::vec3 read(const Transform& t) { return t.localScale(); }
    static void apply(Transform& t, const glm::vec3& v) { t.setLocalScale(v); }
};

}  // namespace gr
