#pragma once
// Starts its inner keyframe after StartTime seconds of frame time, then runs it
// to its end. At the start it replaces a running keyframe equal to the inner
// one, as starting it on the scheduler would, except for the keyframes that
// hold this very time keyframe: itself, and a sequence or simultaneous keyframe
// it is running in (all of them answer IsEqual(this) with true, since their
// tests reach down to it). Removing those would end the wait before the inner
// keyframe ran.

#include "animation/Animate.h"

namespace gr {

class TimeKeyFrame : public Animate::IAnimateKeyFrame {
public:
    TimeKeyFrame(int id, float startTime, Animate::KeyFrame keyFrame);

    void Start() override;
    // Once the inner keyframe has started, its Stop runs with this one, so it
    // is stopped once at its end like any keyframe run by the scheduler.
    void Stop() override;
    bool Update() override;
    bool IsEqual(const Animate::IAnimateKeyFrame& obj) const override;
    int GetId() const override { return Id; }

    float StartTime;
    float Elapsed = 0.0f;
    Animate::KeyFrame KeyFrame;
    bool Started = false;
    int Id;
};

}  // namespace gr
