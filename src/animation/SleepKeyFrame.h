#pragma once
// Waits Duration seconds of frame time and one update more when a frame ends
// exactly on it (it runs while Elapsed <= Duration).

#include "animation/Animate.h"

namespace gr {

class SleepKeyFrame : public Animate::IAnimateKeyFrame {
public:
    SleepKeyFrame(int id, float duration) : Duration(duration), Id(id) {}

    void Start() override { Elapsed = 0.0f; }
    void Stop() override {}
    bool Update() override;
    bool IsEqual(const Animate::IAnimateKeyFrame&) const override { return false; }
    int GetId() const override { return Id; }

    float Duration;
    float Elapsed = 0.0f;
    int Id;
};

}  // namespace gr
