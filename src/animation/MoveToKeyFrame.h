#pragma once
// Moves an object's local position from where it stands at the start to
// Destination, by the fraction Elapsed that grows by Speed per second.

#include <glm/vec3.hpp>

#include "animation/TransformRateKeyFrame.h"

namespace gr {

class MoveToKeyFrame : public TransformRateKeyFrame<MoveToKeyFrame, glm::vec3> {
public:
    MoveToKeyFrame(int id, Transform& source, const glm::vec3& destination, float speed)
        : TransformRateKeyFrame(id, source, destination, speed, glm::vec3(0.0f)) {}

    void Start() override {
        TransformRateKeyFrame::Start();
        isPlaying = true;
    }
    // Completes in the first update in which Elapsed exceeds 1 (landing on the
    // value at 1); a target that is gone completes it at once.
    bool step(Transform& t) {
        if (Elapsed > 1.0f) {
            Elapsed = 1.0f;
            isPlaying = false;
        }
        apply(t, between(StartPos, Destination, Elapsed));
        return isPlaying;
    }

    static glm::vec3 read(const Transform& t) { return t.localPosition(); }
    static void apply(Transform& t, const glm::vec3& v) { t.setLocalPosition(v); }

private:
    bool isPlaying = false;
};

}  // namespace gr
