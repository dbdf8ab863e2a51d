#include "animation/BaseTweenObject.h"

#include <charconv>

#include "animation/AnimationClock.h"

namespace gr {

void BaseTweenObject::Init() {
    // The clock as a float's shortest decimal text ("tween0", "tween1.25").
    char buf[32];
    auto clock = static_cast<float>(AnimationClock::gameClock());
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, clock);
    id_ = "tween";
    if (ec == std::errc()) id_.append(buf, end);
}

void BaseTweenObject::CopyTween(const BaseTweenObject& tween) {
    totalTime = tween.totalTime;
    delay = tween.delay;
    ease = tween.ease;
    tweenType_ = tween.tweenType_;
}

}  // namespace gr
