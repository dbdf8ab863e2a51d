#pragma once
// A tween of a world position (also used for a local scale by the eased scale keyframe).

#include <glm/vec3.hpp>

#include "animation/BaseTweenObject.h"

namespace gr {

class TweenPositionObject : public BaseTweenObject {
public:
    TweenPositionObject() : BaseTweenObject(TweenType::TweenPosition) {}

    glm::vec3 tweenValue{0.0f};  // the target
    const glm::vec3& startValue() const { return startValue_; }
    void setStartValue(const glm::vec3& v) { startValue_ = v; }

private:
    glm::vec3 startValue_{0.0f};
};

}  // namespace gr
