#pragma once
// The part the eased keyframes share: armed when built (start value, target,
// duration `speed`, delay and curve, on the game clock), each update waits for
// the delay, then eases from the start value to the target; at the end (or at
// once for a zero duration) the target itself is written, so the last frame
// lands exactly. A keyframe whose target is gone ends without writing.
//
// Derived (CRTP) supplies what is eased:
//   T* target() const;                        // null once the target is gone
//   static void write(T& target, const Value& v);  // puts a value on it
// and IsEqual, which differs from keyframe to keyframe.

#include <glm/vec3.hpp>

#include "animation/Animate.h"
#include "animation/AnimationClock.h"
#include "animation/BaseTweenObject.h"
#include "animation/Equations.h"

namespace gr {

template <class Derived, class TweenT>
class EasedKeyFrameParam : public Animate::IAnimateKeyFrame {
public:
    using Value = decltype(TweenT::tweenValue);

    void Start() override {}
    void Stop() override {}
    bool Update() override {
        auto* target = static_cast<const Derived&>(*this).target();
        if (!target) return false;
        const double clock = AnimationClock::gameClock();
        const double begin = tween.startTime() + tween.delay;
        if (clock > begin && !tween.canStart()) tween.setCanStart(true);
        if (!tween.canStart() || tween.ended()) return true;
        if (tween.totalTime != 0.0f && !(clock > begin + tween.totalTime)) {
            Derived::write(*target, change(static_cast<float>(clock - begin), tween.startValue(), tween.tweenValue - tween.startValue(),
                                            tween.totalTime, tween.ease));
            return true;
        }
        // The last update ends on the target itself (a zero duration never divides by it).
        tween.setEnded(true);
        Derived::write(*target, tween.tweenValue);
        return false;
    }
    int GetId() const override { return Id; }

    void EndTween(BaseTweenObject& t) { t.setEnded(true); }
    const TweenT& tweenObject() const { return tween; }

    int Id;

protected:
    EasedKeyFrameParam(int id, const Value& start, const Value& destination, float speed, float delay, Ease ease) : Id(id) {
        tween.setStartValue(start);
        tween.tweenValue = destination;
        tween.ease = ease;
        tween.totalTime = speed;
        tween.setStartTime(AnimationClock::gameClock());
        tween.delay = delay;
        tween.setCanStart(delay == 0.0f);
        tween.Init();
    }

    TweenT tween;

private:
    static float change(float t, float b, float c, float d, Ease e) { return Equations::ChangeFloat(t, b, c, d, e); }
    static glm::vec3 change(float t, const glm::vec3& b, const glm::vec3& c, float d, Ease e) {
        return Equations::ChangeVector(t, b, c, d, e);
    }
};

}  // namespace gr
