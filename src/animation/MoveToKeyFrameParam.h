#pragma once
// Eases an object's world position from where it stood when the keyframe was built
// to the destination, over `speed` seconds after `delay` seconds, along an
// Ease curve on the game clock. A zero duration jumps to the destination in
// the first update after the delay.

#include <glm/vec3.hpp>

#include "animation/TransformKeyFrameParam.h"
#include "animation/TweenPositionObject.h"

namespace gr {

class MoveToKeyFrameParam : public TransformKeyFrameParam<MoveToKeyFrameParam, TweenPositionObject> {
public:
    MoveToKeyFrameParam(int id, Transform& src, const glm::vec3& dst, float speed, float delay, Ease ease)
        : TransformKeyFrameParam(id, src, src.position(), dst, speed, delay, ease) {}

    static void apply(Transform& t, const glm::vec3& v) { t.setPosition(v); }
};

}  // namespace gr
