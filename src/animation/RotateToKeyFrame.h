#pragma once
// Turns an object's local rotation from its start toward Destination by
// spherical interpolation with the fraction Elapsed; snaps and completes when
// less than MinArrivalDistance degrees remain.

#include <glm/gtc/quaternion.hpp>

#include "animation/TransformRateKeyFrame.h"

namespace gr {

class RotateToKeyFrame : public TransformRateKeyFrame<RotateToKeyFrame, glm::quat> {
public:
    static constexpr float MinArrivalDistance = 0.05f;  // degrees

    RotateToKeyFrame(int id, Transform& source, const glm::quat& destination, float speed)
        : TransformRateKeyFrame(id, source, destination, speed, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {}

    static glm::quat read(const Transform& t) { return t.localRotation(); }
    static void apply(Transform& t, const glm::quat& v) { t.setLocalRotation(v); }
};

}  // namespace gr
