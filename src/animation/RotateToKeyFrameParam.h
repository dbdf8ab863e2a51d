#pragma once
// Eases an object's world rotation, as Euler angles in degrees, from its angles when the keyframe was built
// to the destination, over `speed` seconds after `delay` seconds, along an
// Ease curve on the game clock. A zero duration jumps to the destination in
// the first update after the delay.

#include <glm/vec3.hpp>

#include "animation/TransformKeyFrameParam.h"
#include "animation/TweenRotationObject.h"

namespace gr {

class RotateToKeyFrameParam : public TransformKeyFrameParam<RotateToKeyFrameParam, TweenRotationObject> {
public:
    RotateToKeyFrameParam(int id, Transform& src, const glm::vec3& dst, float speed, float delay, Ease ease)
        : TransformKeyFrameParam(id, src, src.eulerAngles(), dst, speed, delay, ease) {}

    static void apply(Transform& t, const glm::vec3& v) { t.setEulerAngles(v); }
};

}  // namespace gr
