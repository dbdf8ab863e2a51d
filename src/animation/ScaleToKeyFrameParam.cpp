/*
 * Eases an object's local scale with a tween that is filled and armed at construction; each Update
 * advances it by one step and writes the result.
 */
#include "animation/ScaleToKeyFrameParam.h"

#include "animation/EasedStep.h"
#include "platform/core/GameObject.h"

namespace gr {

ScaleToKeyFrameParam::ScaleToKeyFrameParam(int id, Transform& src, const glm::vec3& dst, float speed, float delay, Ease ease)
    : Source(&src.gameObject()), Id(id) {
    // The start is fixed here, so later scale changes do not alter it.
    tween.setStartValue(src.localScale());
    tween.tweenValue = dst;
    armEasedTween(tween, speed, delay, ease);
}

bool ScaleToKeyFrameParam::Update() {
    GameObject* o = Source.get();
    if (!o) return false;
    glm::vec3 v;
    EasedStep s = easedStep(tween, v);
    // Nothing is written during the delay, when v may be unset; the Done step still applies its
    // value.
    if (s != EasedStep::Waiting) o->transform().setLocalScale(v);
    return s != EasedStep::Done;
}

bool ScaleToKeyFrameParam::IsEqual(const Animate::IAnimateKeyFrame& obj) const {
    auto* k = dynamic_cast<const ScaleToKeyFrameParam*>(&obj);
    return k && k->Source == Source;
}

}  // namespace gr
