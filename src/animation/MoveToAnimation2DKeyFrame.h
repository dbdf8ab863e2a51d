#pragma once
// Moves a sprite across the screen plane: TargetPos runs from StartPos to
// Destination by the fraction Elapsed and is the x and y of the local position
// of the transform the sprite's frames move (its z is kept); snaps and
// completes within MinArrivalDistance. Animate::Animation2DMoveTo starts from
// where the sprite stands; a keyframe built by hand starts from StartPos as
// given.

#include <glm/vec2.hpp>

#include "animation/Animate.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class MoveToAnimation2DKeyFrame : public Animate::IAnimateKeyFrame {
public:
    static constexpr float MinArrivalDistance = 0.005f;

    MoveToAnimation2DKeyFrame(int id, Animation2D& source, const glm::vec2& destination, float speed);

    void Start() override { Elapsed = 0.0f; }
    void Stop() override {}
    bool Update() override;
    bool IsEqual(const Animate::IAnimateKeyFrame& obj) const override;
    int GetId() const override { return Id; }

    ComponentRef<Animation2D> Source;
    glm::vec2 Destination;
    float Speed;
    glm::vec2 StartPos{0.0f};
    float Elapsed = 0.0f;
    int Id;
    glm::vec2 TargetPos{0.0f};
};

}  // namespace gr
