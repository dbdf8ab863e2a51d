#pragma once
// Turns an object's local rotation from its start toward Destination by
// spherical interpolation with the fraction Elapsed; snaps and completes when
// less than MinArrivalDistance degrees remain.

#include <glm/gtc/quaternion.hpp>

#include "animation/Animate.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class RotateToKeyFrame : public Animate::IAnimateKeyFrame {
public:
    static constexpr float MinArrivalDistance = 0.05f;  // degrees

    RotateToKeyFrame(int id, Transform& source, const glm::quat& destination, float speed);

    void Start() override;
    void Stop() override {}
    bool Update() override;
    bool IsEqual(const Animate::IAnimateKeyFrame& obj) const override;
    int GetId() const override { return Id; }

    ObjectRef Source;
    glm::quat Destination;
    float Speed;
    glm::quat StartPos{1.0f, 0.0f, 0.0f, 0.0f};
    float Elapsed = 0.0f;
    int Id;
};

}  // namespace gr
