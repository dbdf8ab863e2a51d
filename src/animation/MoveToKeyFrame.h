#pragma once
// Moves an object's local position from where it stands at the start to
// Destination, by the fraction Elapsed that grows by Speed per second.

#include <glm/vec3.hpp>

#include "animation/Animate.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class MoveToKeyFrame : public Animate::IAnimateKeyFrame {
public:
    MoveToKeyFrame(int id, Transform& source, const glm::vec3& destination, float speed);

    void Start() override;
    void Stop() override {}
    // Completes in the first update in which Elapsed exceeds 1; a target that is
    // gone completes it at once.
    bool Update() override;
    bool IsEqual(const Animate::IAnimateKeyFrame& obj) const override;
    int GetId() const override { return Id; }

    ObjectRef Source;
    glm::vec3 Destination;
    float Speed;
    glm::vec3 StartPos{0.0f};
    float Elapsed = 0.0f;
    int Id;

private:
    bool isPlaying = false;
};

}  // namespace gr
