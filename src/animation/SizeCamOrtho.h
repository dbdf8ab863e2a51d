#pragma once
// Brings a camera's orthographic size to Target: each update interpolates
// from the present size toward Target by the fraction Elapsed (which grows by
// frame time x Speed), so the approach speeds up as it goes; within
// MinArrivalDistance it snaps to Target and completes. Built without a camera
// it takes the scene's main camera at construction (and completes at once,
// with an error line, when there is none).

#include "animation/Animate.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class Camera;

class SizeCamOrtho : public Animate::IAnimateKeyFrame {
public:
    static constexpr float MinArrivalDistance = 0.01f;

    SizeCamOrtho(int id, Camera& cam, float target, float speed);
    SizeCamOrtho(int id, float target, float speed);

    void Start() override { Elapsed = 0.0f; }
    void Stop() override {}
    bool Update() override;
    bool IsEqual(const Animate::IAnimateKeyFrame& obj) const override;
    int GetId() const override { return Id; }

    ComponentRef<Camera> Cam;
    float Speed;
    float Target;
    float Elapsed = 0.0f;
    int Id;
};

}  // namespace gr
