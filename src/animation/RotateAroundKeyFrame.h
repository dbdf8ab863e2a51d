#pragma once
// Swings an object about a world point and axis: its angle approaches
// EndAngle by frame time x Speed of the remaining way each update, starting
// from the z component of its local Euler angles.

#include <glm/vec3.hpp>

#include "animation/Animate.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class RotateAroundKeyFrame : public Animate::IAnimateKeyFrame {
public:
    static constexpr float MinArrivalDistance = 0.005f;  // degrees

    RotateAroundKeyFrame(int id, Transform& source, const glm::vec3& point, const glm::vec3& around, float endAngle, float speed);

    void Start() override;
    void Stop() override {}
    bool Update() override;
    bool IsEqual(const Animate::IAnimateKeyFrame& obj) const override;
    int GetId() const override { return Id; }

    ObjectRef Source;
    float Speed;
    float EndAngle;
    glm::vec3 Point;
    glm::vec3 Around;
    float Elapsed = 0.0f;
    int Id;

private:
    float curAngle = 0.0f;
    float lastAngle = 0.0f;
};

}  // namespace gr
