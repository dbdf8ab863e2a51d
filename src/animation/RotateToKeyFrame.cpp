/*
 * Turns an object by interpolating between the rotation captured in Start and Destination, with
 * Elapsed as the fraction. As both ends stay fixed, Speed is the share of the turn made per
 * second: at 2 it takes about half a second. A vanished object ends the keyframe.
 */
#include "animation/RotateToKeyFrame.h"

#include "animation/AnimMath.h"
#include "animation/AnimationClock.h"
#include "platform/core/GameObject.h"

namespace gr {

RotateToKeyFrame::RotateToKeyFrame(int id, Transform& source, const glm::quat& destination, float speed)
    : Source(&source.gameObject()), Destination(destination), Speed(speed), Id(id) {}

void RotateToKeyFrame::Start() {
    // Read here, not at construction, so a turn waiting in a sequence begins where the earlier
    // members left the object.
    if (GameObject* o = Source.get()) StartPos = o->transform().localRotation();
    Elapsed = 0.0f;
}

bool RotateToKeyFrame::Update() {
    GameObject* o = Source.get();
    if (!o) return false;
    Transform& t = o->transform();
    Elapsed += AnimationClock::frameTime() * Speed;
    t.setLocalRotation(animmath::slerp(StartPos, Destination, Elapsed));
    if (animmath::angleBetween(t.localRotation(), Destination) < MinArrivalDistance) {
        t.setLocalRotation(Destination);
        return false;
    }
    return true;
}

bool RotateToKeyFrame::IsEqual(const Animate::IAnimateKeyFrame& obj) const {
    auto* k = dynamic_cast<const RotateToKeyFrame*>(&obj);
    return k && k->Source == Source;
}

}  // namespace gr
