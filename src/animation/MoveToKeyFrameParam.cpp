/*
 * Fills a position tween at construction and lets easedStep advance it, writing each result to the
 * object's world position.
 */
#include "animation/MoveToKeyFrameParam.h"

#include "animation/EasedStep.h"
#include "platform/core/GameObject.h"

namespace gr {

MoveToKeyFrameParam::MoveToKeyFrameParam(int id, Transform& src, const glm::vec3& dst, float speed, float delay, Ease ease)
    : Source(&src.gameObject()), Id(id) {
    tween.setStartValue(src.position());
    tween.tweenValue = dst;
    armEasedTween(tween, speed, delay, ease);
}

bool MoveToKeyFrameParam::Update() {
    GameObject* o = Source.get();
    if (!o) return false;
    glm::vec3 v;
    EasedStep s = easedStep(tween, v);
    // Done is written too, so the final value lands before Update returns false; while Waiting the
    // object stays free for others to move.
    if (s != EasedStep::Waiting) o->transform().setPosition(v);
    return s != EasedStep::Done;
}

bool MoveToKeyFrameParam::IsEqual(const Animate::IAnimateKeyFrame& obj) const {
    auto* k = dynamic_cast<const MoveToKeyFrameParam*>(&obj);
    return k && k->Source == Source;
}

}  // namespace gr
