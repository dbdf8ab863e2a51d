#pragma once
// Eases an object's local scale from its value when the keyframe was built
// to the destination, over `speed` seconds after `delay` seconds, along an
// Ease curve on the game clock. A zero duration jumps to the destination in
// the first update after the delay.

#include <glm/vec3.hpp>

#include "animation/TransformKeyFrameParam.h"
#include "animation/TweenPositionObject.h"

namespace gr {

class ScaleToKeyFrameParam : public TransformKeyFrameParam<ScaleToKeyFrameParam, TweenPositionObject> {
public:
    ScaleToKeyFrameParam(int id, Transform& src, const glm::vec3& dst, float speed, float delay, Ease ease)
        : TransformKeyFrameParam(id, src, src.localScale(), dst, speed, delay, ease) {}

    static void apply(Transform& t, const glm::vec3& v) { t.setLocalScale(v); }
};

}  // namespace gr
