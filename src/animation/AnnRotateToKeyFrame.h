#pragma once
// Turns a sprite about its z axis: Current approaches Destination by frame
// time x Speed of the remaining way each update, starting from StartPos, and
// snaps within MinArrivalDistance degrees. Current is the sprite object's
// local z angle (its x and y angles are kept); each update also shows the
// sprite's current frame again, without signal. Animate::AnnRotateTo starts
// from the angle the sprite has; a keyframe built by hand starts from StartPos
// as given (0 unless set).

#include "animation/Animate.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class AnnRotateToKeyFrame : public Animate::IAnimateKeyFrame {
public:
    static constexpr float MinArrivalDistance = 0.05f;  // degrees

    AnnRotateToKeyFrame(int id, Animation2D& source, float destination, float speed);

    // The sprite object's local z angle in (-180, 180], so a turn toward a
    // small angle takes the short way.
    static float currentAngle(const Animation2D& sprite);

    void Start() override;
    void Stop() override {}
    bool Update() override;
    bool IsEqual(const Animate::IAnimateKeyFrame& obj) const override;
    int GetId() const override { return Id; }
    float current() const { return Current; }

    ComponentRef<Animation2D> Source;
    float Destination;
    float Speed;
    float StartPos = 0.0f;
    float Elapsed = 0.0f;
    int Id;

private:
    float Current = 0.0f;
};

}  // namespace gr
