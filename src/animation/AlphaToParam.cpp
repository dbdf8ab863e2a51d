#include "animation/AlphaToParam.h"

#include "animation/ColorLerp.h"
#include "animation/EasedStep.h"

namespace gr {

AlphaToParam::AlphaToParam(int id, MaterialPtr target, float destination, float speed, float delay, Ease ease)
    : Id(id), Target(std::move(target)), Speed(speed) {
    tween.setStartValue(Target ? Target->color().w : 0.0f);
    tween.tweenValue = destination;
    armEasedTween(tween, speed, delay, ease);
}

bool AlphaToParam::Update() {
    if (!Target) return false;
    const double clock = AnimationClock::gameClock();
    const double begin = tween.startTime() + tween.delay;
    if (clock > begin && !tween.canStart()) tween.setCanStart(true);
    if (!tween.canStart() || tween.ended()) return true;
    glm::vec4 c = Target->color();
    if (tween.totalTime != 0.0f && !(clock > begin + tween.totalTime)) {
        c.w = Equations::ChangeFloat(static_cast<float>(clock - begin), tween.startValue(), tween.tweenValue - tween.startValue(),
                                     tween.totalTime, tween.ease);
        Target->setColor(c);
        return true;
    }
    // The last update ends on the destination itself (a zero duration never divides by it).
    tween.setEnded(true);
    c.w = tween.tweenValue;
    Target->setColor(c);
    return false;
}

bool AlphaToParam::IsEqual(const Animate::IAnimateKeyFrame& obj) const {
    auto* k = dynamic_cast<const ColorLerp*>(&obj);
    return k && k->Id == Id;
}

}  // namespace gr
