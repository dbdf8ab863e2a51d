#pragma once
// Eases a float field of a component, found by name among the fields its class
// registers (the same table scenes set fields through), from valueStart to
// valueEnd over `duration` seconds of frame time.
//
// Only the four curves of Animate::FloatDelegates can be used (Linear,
// EaseInQuad, EaseOutQuad, EaseInOutQuad); any other Ease value is logged as
// an error and eases linearly, so the field still arrives. A name that is not
// a float field of the target's class is logged when the keyframe is built,
// and the keyframe then completes in its first update without writing.

#include <string>

#include "animation/Animate.h"
#include "platform/core/Fields.h"
#include "platform/core/ObjectRef.h"

namespace gr {

struct FieldInfo;

class EaseFloatKeyFrame : public Animate::IAnimateKeyFrame {
public:
    EaseFloatKeyFrame(int id, const std::string& propertyName, Component& target, float valueStart, float valueEnd, float duration,
                      Ease easeFunction);

    void Start() override { elapsed = 0.0f; }
    void Stop() override {}
    bool Update() override;
    bool IsEqual(const Animate::IAnimateKeyFrame&) const override { return false; }
    int GetId() const override { return Id; }

    int Id;

protected:
    EaseFloat easeFloatDelegate;
    const FieldInfo* animatedField = nullptr;
    ObjectRef target;                 // the object; the component is found again by its class name
    const std::string* targetType = nullptr;
    float valueStart;
    float valueEnd;
    float duration;
    float elapsed = 0.0f;

private:
    void write(Component& c, float v);
    LoadContext context_;  // reused: writing through the field table allocates nothing
};

}  // namespace gr
