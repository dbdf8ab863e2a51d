#pragma once
// The part the rate keyframes on one property of an object's transform (its
// local position, rotation or scale) share: at Start the property's value is
// taken as StartPos and Elapsed set to 0; each update adds Speed per second of
// frame time to Elapsed and writes the value that far from StartPos toward
// Destination. The object is followed by reference, so a destroyed object
// completes the keyframe in its next update, writing nothing; a running one is
// replaced by a new keyframe of the same kind on the same object.
//
// Derived (CRTP) supplies the property:
//   static Value read(const Transform&);
//   static void apply(Transform&, const Value&);
// and how it completes: either MinArrivalDistance, below which the default
// step() snaps to Destination and completes, or a step(Transform&) of its own.

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "animation/AnimMath.h"
#include "animation/Animate.h"
#include "animation/AnimationClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectRef.h"

namespace gr {

template <class Derived, class Value>
class TransformRateKeyFrame : public Animate::IAnimateKeyFrame {
public:
    void Start() override {
        if (GameObject* o = Source.get()) StartPos = Derived::read(o->transform());
        Elapsed = 0.0f;
    }
    void Stop() override {}
    bool Update() override {
        GameObject* o = Source.get();
        if (!o) return false;
        Elapsed += AnimationClock::frameTime() * Speed;
        return static_cast<Derived&>(*this).step(o->transform());
    }
    bool IsEqual(const Animate::IAnimateKeyFrame& obj) const override {
        auto* k = dynamic_cast<const Derived*>(&obj);
        return k && k->Source == Source;
    }
    int GetId() const override { return Id; }

    // One frame: writes the value at Elapsed; once the property stands within
    // MinArrivalDistance of Destination it is set to Destination itself and
    // the keyframe completes. The distance is taken on the value read back.
    bool step(Transform& t) {
        Derived::apply(t, between(StartPos, Destination, Elapsed));
        if (distance(Derived::read(t), Destination) < Derived::MinArrivalDistance) {
            Derived::apply(t, Destination);
            return false;
        }
        return true;
    }

    ObjectRef Source;
    Value Destination;
    float Speed;
    Value StartPos;
    float Elapsed = 0.0f;
    int Id;

protected:
    // startPos is what StartPos holds until Start reads the property.
    TransformRateKeyFrame(int id, Transform& source, const Value& destination, float speed, const Value& startPos)
        : Source(&source.gameObject()), Destination(destination), Speed(speed), StartPos(startPos), Id(id) {}

    static glm::vec3 between(const glm::vec3& a, const glm::vec3& b, float f) { return animmath::lerp(a, b, f); }
    static glm::quat between(const glm::quat& a, const glm::quat& b, float f) { return animmath::slerp(a, b, f); }
    static float distance(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b); }
    static float distance(const glm::quat& a, const glm::quat& b) { return animmath::angleBetween(a, b); }  // degrees
};

}  // namespace gr
