#pragma once
// Eases an object's world rotation, as Euler angles in degrees, from its angles when the keyframe was built
// to the destination, over `speed` seconds after `delay` seconds, along an
// Ease curve on the game clock. A zero duration jumps to the destination in
// the first update after the delay.

#include <glm/vec3.hpp>

#include "animation/Animate.h"
#include "animation/TweenRotationObject.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class RotateToKeyFrameParam : public Animate::IAnimateKeyFrame {
public:
    RotateToKeyFrameParam(int id, Transform& src, const glm::vec3& dst, float speed, float delay, Ease ease);

    void Start() override {}
    void Stop() override {}
    bool Update() override;
    bool IsEqual(const Animate::IAnimateKeyFrame& obj) const override;
    int GetId() const override { return Id; }

    void EndTween(BaseTweenObject& t) { t.setEnded(true); }
    const TweenRotationObject& tweenObject() const { return tween; }

    ObjectRef Source;
    int Id;

private:
    TweenRotationObject tween;
};

}  // namespace gr
