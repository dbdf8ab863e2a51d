/*
 * Resizes an object by interpolating between the scale captured in Start and Destination, with
 * Elapsed as the fraction. From 1 to 3 at Speed 2, a quarter of a second gives the fraction 0.5
 * and the scale 2. A vanished object ends the keyframe.
 */
#include "animation/ScaleToKeyFrame.h"

#include <glm/geometric.hpp>

#include "animation/AnimMath.h"
#include "animation/AnimationClock.h"
#include "platform/core/GameObject.h"

namespace gr {

ScaleToKeyFrame::ScaleToKeyFrame(int id, Transform& source, const glm::vec3& destination, float speed)
    : Source(&source.gameObject()), Destination(destination), Speed(speed), Id(id) {}

void ScaleToKeyFrame::Start() {
    Elapsed = 0.0f;
    if (GameObject* o = Source.get()) StartPos = o->transform().localScale();
}

bool ScaleToKeyFrame::Update() {
    GameObject* o = Source.get();
    if (!o) return false;
    Transform& t = o->transform();
    Elapsed += AnimationClock::frameTime() * Speed;
    t.setLocalScale(animmath::lerp(StartPos, Destination, Elapsed));
    // The length takes all three axes together, so one axis still far off keeps the keyframe
    // running.
    if (glm::length(t.localScale() - Destination) < MinArrivalDistance) {
        t.setLocalScale(Destination);
        return false;
    }
    return true;
}

bool ScaleToKeyFrame::IsEqual(const Animate::IAnimateKeyFrame& obj) const {
    auto* k = dynamic_cast<const ScaleToKeyFrame*>(&obj);
    return k && k->Source == Source;
}

}  // namespace gr
