#pragma once
// Eases an object's world position from where it stood when the keyframe was built
// to the destination, over `speed` seconds after `delay` seconds, along an
// Ease curve on the game clock. A zero duration jumps to the destination in
// the first update after the delay.

#include <glm/vec3.hpp>

#include "animation/Animate.h"
#include "animation/TweenPositionObject.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class MoveToKeyFrameParam : public Animate::IAnimateKeyFrame {
public:
    MoveToKeyFrameParam(int id, Transform& src, const glm::vec3& dst, float speed, float delay, Ease ease);

    void Start() override {}
    void Stop() override {}
    bool Update() override;
    bool IsEqual(const Animate::IAnimateKeyFrame& obj) const override;
    int GetId() const override { return Id; }

    void EndTween(BaseTweenObject& t) { t.setEnded(true); }
    const TweenPositionObject& tweenObject() const { return tween; }

    ObjectRef Source;
    int Id;

private:
    TweenPositionObject tween;
};

}  // namespace gr
