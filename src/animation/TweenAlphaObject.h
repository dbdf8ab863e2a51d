#pragma once
// A tween of an opacity.

#include "animation/BaseTweenObject.h"

namespace gr {

class TweenAlphaObject : public BaseTweenObject {
public:
    TweenAlphaObject() : BaseTweenObject(TweenType::TweenAlpha) {}

    float tweenValue = 0.0f;  // the target opacity
    float startValue() const { return startValue_; }
    void setStartValue(float v) { startValue_ = v; }

private:
    float startValue_ = 0.0f;
};

}  // namespace gr
