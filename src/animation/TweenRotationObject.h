#pragma once
// A tween of a world rotation as Euler angles in degrees.

#include <glm/vec3.hpp>

#include "animation/BaseTweenObject.h"

namespace gr {

class TweenRotationObject : public BaseTweenObject {
public:
    TweenRotationObject() : BaseTweenObject(TweenType::TweenRotation) {}

    glm::vec3 tweenValue{0.0f};  // the target angles
    const glm::vec3& startValue() const { return startValue_; }
    void setStartValue(const glm::vec3& v) { startValue_ = v; }

private:
    glm::vec3 startValue_{0.0f};
};

}  // namespace gr
