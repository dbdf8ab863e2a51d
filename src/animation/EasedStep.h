#pragma once
// The update shared by the eased keyframes: wait for the delay on the game
// clock, then ease from the start value taken when the keyframe was built to
// the tween's target; at the end (or at once for a zero duration) write the
// target exactly.

#include <glm/vec3.hpp>

#include "animation/AnimationClock.h"
#include "animation/BaseTweenObject.h"
#include "animation/Equations.h"

namespace gr {

enum class EasedStep { Waiting, Running, Done };

// Arms a tween the way the eased keyframes do in their constructor.
inline void armEasedTween(BaseTweenObject& tween, float duration, float delay, Ease ease) {
    tween.ease = ease;
    tween.totalTime = duration;
    tween.setStartTime(AnimationClock::gameClock());
    tween.delay = delay;
    tween.setCanStart(delay == 0.0f);
    tween.Init();
}

// One update; `value` receives what is to be written (unchanged while Waiting).
template <class Tween>
EasedStep easedStep(Tween& tween, glm::vec3& value) {
    const double clock = AnimationClock::gameClock();
    const double begin = tween.startTime() + tween.delay;
    if (clock > begin && !tween.canStart()) tween.setCanStart(true);
    if (!tween.canStart() || tween.ended()) return EasedStep::Waiting;
    if (tween.totalTime != 0.0f && !(clock > begin + tween.totalTime)) {
        glm::vec3 change = tween.tweenValue - tween.startValue();
        value = Equations::ChangeVector(static_cast<float>(clock - begin), tween.startValue(), change, tween.totalTime, tween.ease);
        return EasedStep::Running;
    }
    tween.setEnded(true);
    value = tween.tweenValue;
    return EasedStep::Done;
}

}  // namespace gr
