/*
 * Eases an object's world angles with a tween that the constructor fills and arms; each Update
 * advances it by one step and writes the result.
 */
#include "animation/RotateToKeyFrameParam.h"

#include "animation/EasedStep.h"
#include "platform/core/GameObject.h"

namespace gr {

RotateToKeyFrameParam::RotateToKeyFrameParam(int id, Transform& src, const glm::vec3& dst, float speed, float delay, Ease ease)
    : Source(&src.gameObject()), Id(id) {
    // Turns made between construction and the first update do not shift this starting point.
    tween.setStartValue(src.eulerAngles());
    tween.tweenValue = dst;
    armEasedTween(tween, speed, delay, ease);
}

bool RotateToKeyFrameParam::Update() {
    GameObject* o = Source.get();
    if (!o) return false;
    glm::vec3 v;
    EasedStep s = easedStep(tween, v);
    // While waiting, v may hold no usable value, so the object is left alone; the Done step still
    // writes its angles before completion is reported.
    if (s != EasedStep::Waiting) o->transform().setEulerAngles(v);
    return s != EasedStep::Done;
}

bool RotateToKeyFrameParam::IsEqual(const Animate::IAnimateKeyFrame& obj) const {
    auto* k = dynamic_cast<const RotateToKeyFrameParam*>(&obj);
    return k && k->Source == Source;
}

}  // namespace gr
