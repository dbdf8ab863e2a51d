/*
 * Arms one running tween per scene-set description in the first frame, then advances the list in
 * two passes per update. DetectDelay lets a tween whose delay has passed capture the object's
 * present value and end others of its type; UpdateTween then writes the curve value for those
 * started and not ended. The canStart and ended flags on each tween carry the state between the
 * passes, and with loopArray MakeLoop resets both once the whole list has ended.
 */
#include "animation/HolvoTween.h"

#include "animation/AnimationClock.h"
#include "animation/Equations.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Tintable.h"

namespace gr {

void HolvoTween::onFirstFrame() {
    tweens.clear();
    tweens.reserve(positions.size() + rotations.size() + alphas.size());
    AddTweens();
}

void HolvoTween::onUpdate() {
    // Must run before UpdateTween: a tween that starts now then has its start value, and the ones
    // it replaces are already ended before anything is written.
    DetectDelay();
    UpdateTween();
}

void HolvoTween::AddTweens() {
    for (const TweenPositionObject& d : positions) TweenPosition(d);
    for (const TweenRotationObject& d : rotations) TweenRotation(d);
    for (const TweenAlphaObject& d : alphas) TweenAlpha(d);
}

// Works on a fresh object and leaves the description unchanged, so the same description can be
// armed again.
template <class T>
static std::unique_ptr<T> armed(const T& desc) {
    auto t = std::make_unique<T>();
    t->setStartTime(AnimationClock::gameClock());
    t->CopyTween(desc);
    t->tweenValue = desc.tweenValue;
    t->Init();
    return t;
}

void HolvoTween::TweenPosition(const TweenPositionObject& desc) { tweens.push_back(armed(desc)); }
void HolvoTween::TweenRotation(const TweenRotationObject& desc) { tweens.push_back(armed(desc)); }
void HolvoTween::TweenAlpha(const TweenAlphaObject& desc) { tweens.push_back(armed(desc)); }

void HolvoTween::ClearTweensSameType(const BaseTweenObject& tween) {
    for (const auto& t : tweens)
        if (t.get() != &tween && t->tweenType() == tween.tweenType() && t->id() != tween.id()) t->setEnded(true);
}

// Returns false and leaves out untouched when there is no Tintable; the flag keeps a looping tween
// from logging again on each pass.
bool HolvoTween::readAlpha(float& out) {
    if (auto* tint = gameObject().getComponent<Tintable>()) {
        out = tint->tintColor().w;
        return true;
    }
    if (!warnedNoTint_) {
        warnedNoTint_ = true;
        Log::error("HOLVOTWEEN: [" + gameObject().path() + "] has an alpha tween but nothing with a colour to fade");
    }
    return false;
}

void HolvoTween::writeAlpha(float a) {
    if (auto* tint = gameObject().getComponent<Tintable>()) {
        // Read, change and write back the whole colour so that red, green and blue survive the
        // fade.
        glm::vec4 c = tint->tintColor();
        c.w = a;
        tint->setTintColor(c);
    }
}

void HolvoTween::DetectDelay() {
    const double clock = AnimationClock::gameClock();
    for (const auto& t : tweens) {
        // The comparison is strict, so even a zero delay waits until the clock has moved past the
        // start time. A tween already started is skipped, which keeps its start value from being
        // captured twice.
        if (!(clock > t->startTime() + t->delay) || t->canStart()) continue;
        Transform& tr = transform();
        switch (t->tweenType()) {
            case TweenType::TweenPosition:
                static_cast<TweenPositionObject&>(*t).setStartValue(tr.position());
                break;
            case TweenType::TweenRotation:
                static_cast<TweenRotationObject&>(*t).setStartValue(tr.eulerAngles());
                break;
            case TweenType::TweenAlpha: {
                float a = 0.0f;
                if (readAlpha(a)) static_cast<TweenAlphaObject&>(*t).setStartValue(a);
                break;
            }
        }
        ClearTweensSameType(*t);
        t->setCanStart(true);
    }
}

void HolvoTween::UpdateTween() {
    std::size_t endedCount = 0;
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        BaseTweenObject& t = *tweens[i];
        if (t.canStart() && !t.ended()) {
            // The type tag decides the static_cast, so a tween's tweenType must match its real
            // class.
            switch (t.tweenType()) {
                case TweenType::TweenPosition: UpdatePosition(static_cast<TweenPositionObject&>(t)); break;
                case TweenType::TweenRotation: UpdateRotation(static_cast<TweenRotationObject&>(t)); break;
                case TweenType::TweenAlpha: UpdateAlpha(static_cast<TweenAlphaObject&>(t)); break;
            }
        }
        if (t.ended()) ++endedCount;
        // The count can equal the list size only at the last index (with three tweens, at i = 2),
        // so MakeLoop never resets a tween that this pass has yet to visit.
        if (endedCount == tweens.size() && loopArray) MakeLoop();
    }
}

void HolvoTween::UpdatePosition(TweenPositionObject& t) {
    // A zero duration would divide by zero in the curves, so the target is written directly and
    // the tween ends in its first update.
    if (t.totalTime == 0.0f) {
        t.setEnded(true);
        transform().setPosition(t.tweenValue);
        return;
    }
    const double clock = AnimationClock::gameClock();
    const double begin = t.startTime() + t.delay;
    if (clock > begin + t.totalTime) t.setEnded(true);
    // The last update writes the curve a little past its end, not the target exactly.
    transform().setPosition(Equations::ChangeVector(static_cast<float>(clock - begin), t.startValue(), t.tweenValue - t.startValue(),
                                                    t.totalTime, t.ease));
}

// The three Euler angles are eased separately with no wrap-around: from 350 to 10 an angle runs
// down through 340 units rather than up through 20.
void HolvoTween::UpdateRotation(TweenRotationObject& t) {
    if (t.totalTime == 0.0f) {
        t.setEnded(true);
        transform().setEulerAngles(t.tweenValue);
        return;
    }
    const double clock = AnimationClock::gameClock();
    const double begin = t.startTime() + t.delay;
    if (clock > begin + t.totalTime) t.setEnded(true);
    transform().setEulerAngles(Equations::ChangeVector(static_cast<float>(clock - begin), t.startValue(),
                                                       t.tweenValue - t.startValue(), t.totalTime, t.ease));
}

void HolvoTween::UpdateAlpha(TweenAlphaObject& t) {
    if (t.totalTime == 0.0f) {
        t.setEnded(true);
        writeAlpha(t.tweenValue);
        return;
    }
    const double clock = AnimationClock::gameClock();
    const double begin = t.startTime() + t.delay;
    // Elapsed time is subtracted in double and only then narrowed, so a large game clock doesn't
    // coarsen it. Fading 1 to 0 over 2 seconds with EaseNone gives 0.75 after 0.5 seconds.
    writeAlpha(Equations::ChangeFloat(static_cast<float>(clock - begin), t.startValue(), t.tweenValue - t.startValue(), t.totalTime,
                                      t.ease));
    if (clock > begin + t.totalTime) t.setEnded(true);
}

void HolvoTween::MakeLoop() {
    const double now = AnimationClock::gameClock();
    for (const auto& t : tweens) {
        t->setEnded(false);
        // Clearing canStart makes DetectDelay read the start value again, so the next round eases
        // from where the object then stands, not from its first position.
        t->setCanStart(false);
        t->setStartTime(now);
    }
}

}  // namespace gr
