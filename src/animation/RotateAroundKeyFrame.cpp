/*
 * Carries an object around an axis through a point by applying, in each update, just the
 * difference between the new angle and the last one applied. Start must run first, since it seeds
 * both angles from the object.
 */
#include "animation/RotateAroundKeyFrame.h"

#include <cmath>

#include "animation/AnimMath.h"
#include "animation/AnimationClock.h"
#include "platform/core/GameObject.h"

namespace gr {

RotateAroundKeyFrame::RotateAroundKeyFrame(int id, Transform& source, const glm::vec3& point, const glm::vec3& around,
                                           float endAngle, float speed)
    : Source(&source.gameObject()), Speed(speed), EndAngle(endAngle), Point(point), Around(around), Id(id) {}

void RotateAroundKeyFrame::Start() {
    if (GameObject* o = Source.get()) curAngle = lastAngle = o->transform().localEulerAngles().z;
    Elapsed = 0.0f;
}

bool RotateAroundKeyFrame::Update() {
    GameObject* o = Source.get();
    if (!o) return false;
    // Covers a fraction of what remains: from 0 to 90 with frame time x Speed at 0.1, the angle
    // becomes 9, then 17.1, so the motion slows toward the end.
    curAngle = animmath::lerp(curAngle, EndAngle, AnimationClock::frameTime() * Speed);
    if (std::abs(curAngle - EndAngle) < MinArrivalDistance) {
        // Closes the remaining gap, so the steps add up to EndAngle minus the starting angle.
        o->transform().rotateAround(Point, Around, EndAngle - lastAngle);
        return false;
    }
    o->transform().rotateAround(Point, Around, curAngle - lastAngle);
    lastAngle = curAngle;
    return true;
}

bool RotateAroundKeyFrame::IsEqual(const Animate::IAnimateKeyFrame& obj) const {
    auto* k = dynamic_cast<const RotateAroundKeyFrame*>(&obj);
    // The same object is enough; point, axis and angle are not compared.
    return k && k->Source == Source;
}

}  // namespace gr
