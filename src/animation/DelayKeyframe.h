#pragma once
// Waits Delay seconds of frame time; completes in the update that reaches it.

#include "animation/Animate.h"

namespace gr {

class DelayKeyframe : public Animate::IAnimateKeyFrame {
public:
    DelayKeyframe(int id, float delay) : Id(id), Delay(delay) {}

    void Start() override { elapsed = 0.0f; }
    void Stop() override {}
    bool Update() override;
    bool IsEqual(const Animate::IAnimateKeyFrame&) const override { return false; }
    int GetId() const override { return Id; }

    int Id;
    float Delay;

private:
    float elapsed = 0.0f;
};

}  // namespace gr
