#pragma once
// Scales an object's local scale from its start value toward Destination by
// the fraction Elapsed; snaps and completes within MinArrivalDistance.

#include <glm/vec3.hpp>

#include "animation/Animate.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class ScaleToKeyFrame : public Animate::IAnimateKeyFrame {
public:
    static constexpr float MinArrivalDistance = 0.05f;

    ScaleToKeyFrame(int id, Transform& source, const glm::vec3& destination, float speed);

    void Start() override;
    void Stop() override {}
    bool Update() override;
    bool IsEqual(const Animate::IAnimateKeyFrame& obj) const override;
    int GetId() const override { return Id; }

    ObjectRef Source;
    glm::vec3 Destination;
    float Speed;
    glm::vec3 StartPos{1.0f};
    float Elapsed = 0.0f;
    int Id;
};

}  // namespace gr
