/*
 * Start captures the object's local position and resets the fraction; Update then moves the object
 * along the line to Destination and returns false when finished or when the object is gone.
 */
#include "animation/MoveToKeyFrame.h"

#include "animation/AnimMath.h"
#include "animation/AnimationClock.h"
#include "platform/core/GameObject.h"

namespace gr {

MoveToKeyFrame::MoveToKeyFrame(int id, Transform& source, const glm::vec3& destination, float speed)
    : Source(&source.gameObject()), Destination(destination), Speed(speed), Id(id) {}

void MoveToKeyFrame::Start() {
    if (GameObject* o = Source.get()) StartPos = o->transform().localPosition();
    Elapsed = 0.0f;
    isPlaying = true;
}

bool MoveToKeyFrame::Update() {
    GameObject* o = Source.get();
    if (!o) return false;
    Elapsed += AnimationClock::frameTime() * Speed;
    // Exactly 1 still counts as running: steps of 0.5 give 0.5, 1.0, then 1.5 held to 1,
    // completing in the third update.
    if (Elapsed > 1.0f) {
        Elapsed = 1.0f;
        isPlaying = false;
    }
    o->transform().setLocalPosition(animmath::lerp(StartPos, Destination, Elapsed));
    return isPlaying;
}

bool MoveToKeyFrame::IsEqual(const Animate::IAnimateKeyFrame& obj) const {
    auto* k = dynamic_cast<const MoveToKeyFrame*>(&obj);
    return k && k->Source == Source;
}

}  // namespace gr
