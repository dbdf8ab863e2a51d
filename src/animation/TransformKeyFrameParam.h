#pragma once
// An eased keyframe on one property of an object's transform (its position,
// angles or scale). It follows the object by reference, so a destroyed object
// ends the keyframe; a running one is replaced by a new keyframe of the same
// kind on the same object.
//
// Derived supplies apply(Transform&, const glm::vec3&), the property's setter.

#include <glm/vec3.hpp>

#include "animation/EasedKeyFrameParam.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectRef.h"

namespace gr {

template <class Derived, class TweenT>
class TransformKeyFrameParam : public EasedKeyFrameParam<Derived, TweenT> {
public:
    bool IsEqual(const Animate::IAnimateKeyFrame& obj) const override {
        auto* k = dynamic_cast<const Derived*>(&obj);
        return k && k->Source == Source;
    }

    GameObject* target() const { return Source.get(); }
    static void write(GameObject& o, const glm::vec3& v) { Derived::apply(o.transform(), v); }

    ObjectRef Source;

protected:
    TransformKeyFrameParam(int id, Transform& src, const glm::vec3& start, const glm::vec3& dst, float speed, float delay, Ease ease)
        : EasedKeyFrameParam<Derived, TweenT>(id, start, dst, speed, delay, ease), Source(&src.gameObject()) {}
};

}  // namespace gr
