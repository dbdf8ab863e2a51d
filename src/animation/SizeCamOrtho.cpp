/*
 * Changes a camera's orthographic size step by step until it is close enough to the target to be
 * set exactly. Camera and target are chosen at construction, and Start only resets the progress.
 */
#include "animation/SizeCamOrtho.h"

#include <cmath>

#include "animation/AnimMath.h"
#include "animation/AnimationClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace gr {

SizeCamOrtho::SizeCamOrtho(int id, Camera& cam, float target, float speed) : Cam(&cam), Speed(speed), Target(target), Id(id) {}

SizeCamOrtho::SizeCamOrtho(int id, float target, float speed) : Cam(Camera::main()), Speed(speed), Target(target), Id(id) {
    if (!Cam.get()) Log::error("ANIMATE: CamSizeLerp " + std::to_string(id) + " has no camera: the scene has no main camera");
}

bool SizeCamOrtho::Update() {
    Camera* c = Cam.get();
    // Also ends the keyframe when construction found no main camera.
    if (!c) return false;
    Elapsed += AnimationClock::frameTime() * Speed;
    // Starts from the present size, so steps compound: from 10 to 20 with Elapsed at 0.1, then
    // 0.2, the size becomes 11, then 12.8.
    float size = animmath::lerp(c->orthographicSize(), Target, Elapsed);
    if (std::abs(Target - size) < MinArrivalDistance) {
        c->setOrthographicSize(Target);
        return false;
    }
    c->setOrthographicSize(size);
    return true;
}

bool SizeCamOrtho::IsEqual(const Animate::IAnimateKeyFrame& obj) const {
    auto* k = dynamic_cast<const SizeCamOrtho*>(&obj);
    // Two resizes of the same camera are equal whatever their targets.
    return k && k->Cam.object() == Cam.object();
}

}  // namespace gr
