/*
 * Runs tweens held in a vector of reusable slots. add fills a slot, start records the current
 * value and ends the started rival on the same property, update advances the time, and apply
 * writes the blended value to the object. Targets are stored by id and resolved at each update, so
 * a tween ends when its object is gone or inactive. Completion calls are collected during the walk
 * and made after it, because they may add tweens and so move the slots in memory.
 */
#include "platform/tween/TweenRunner.h"

#include <cmath>
#include <string>

#include <glm/vec4.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Tintable.h"

namespace gr {

namespace {

constexpr double kArriveSlack = 1e-4;  // seconds: frame times summed in floats land a hair short of the duration

// The signed shortest turn from a to b, in degrees.
float shortestTurn(float a, float b) {
    // fmod keeps the sign, so d lies between -360 and 360 and one correction is enough: from 350
    // to 10 gives -340, then 20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

template <class F>
void forEachTintable(GameObject& o, bool children, F&& f) {
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<Tintable*>(c.get())) f(*t);
    if (!children) return;
    for (Transform* ch : o.transform().children()) forEachTintable(ch->gameObject(), true, f);
}

// The first in walk order, own components before children, supplies the starting alpha for the
// whole fade.
Tintable* firstTintable(GameObject& o, bool children) {
    Tintable* found = nullptr;
    forEachTintable(o, children, [&](Tintable& t) {
        if (!found) found = &t;
    });
    return found;
}

}  // namespace

TweenRunner::TweenRunner(const char* tag) : tag_(tag) {
    slots_.reserve(kReservedTweens + 1);
    slots_.emplace_back();  // index 0: none
    free_.reserve(kReservedTweens);
    done_.reserve(kReservedTweens);
}

// Tweens with the same property replace each other, so a punch ends a running scale tween and the
// reverse.
TweenRunner::Property TweenRunner::propertyOf(TweenKind k) {
    switch (k) {
        case TweenKind::Move: return Property::Position;
        case TweenKind::Rotate: return Property::Rotation;
        case TweenKind::Scale:
        case TweenKind::PunchScale: return Property::Scale;
        case TweenKind::Fade: return Property::Alpha;
    }
    return Property::Position;
}

bool TweenRunner::sameRequest(const TweenRequest& a, const TweenRequest& b) {
    return a.kind == b.kind && a.to == b.to && a.time == b.time && a.delay == b.delay && a.ease == b.ease &&
           a.loop == b.loop && a.axes == b.axes && a.local == b.local && a.ignoreTimeScale == b.ignoreTimeScale &&
           a.includeChildren == b.includeChildren && a.onComplete == b.onComplete;
}

// Asking again for an identical tween returns the id already under way instead of restarting it,
// so a caller may repeat the request every frame. The match is exact over all fields, the
// completion call included.
TweenId TweenRunner::add(GameObject& target, const TweenRequest& request) {
    if (!target.activeInHierarchy() || target.isDestroying()) return {};  // it would end at once
    const Property p = propertyOf(request.kind);
    for (std::uint32_t i = 1; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (s.alive && s.object == target.id() && propertyOf(s.request.kind) == p && sameRequest(s.request, request))
            return {i, s.generation};  // already under way
    }
    if (request.kind == TweenKind::Fade && !firstTintable(target, request.includeChildren)) {
        Log::error(std::string(tag_) + ": [" + target.path() + "] has nothing that fades (no text, image or renderer colour)");
        return {};
    }
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // Taken only after emplace_back, which may move the vector and leave earlier references
    // dangling.
    Slot& s = slots_[index];
    s.request = request;
    s.object = target.id();
    s.createdFrame = target.engine().time().frameCount;
    s.elapsed = 0.0;
    s.delayLeft = request.delay;
    s.alive = true;
    s.started = false;
    ++alive_;
    // A delayed tween does not read its starting value yet and leaves the current one driving
    // until update starts it.
    if (!(request.delay > 0.0f)) start(s, target, index);
    return {index, s.generation};
}

void TweenRunner::start(Slot& s, GameObject& o, std::uint32_t index) {
    // The newest tween of a property drives it alone.
    const Property p = propertyOf(s.request.kind);
    // Only started rivals end, without their completion call; waiting ones take over when their
    // own delay runs out.
    for (std::uint32_t i = 1; i < slots_.size(); ++i) {
        Slot& other = slots_[i];
        if (i != index && other.alive && other.started && other.object == s.object && propertyOf(other.request.kind) == p)
            release(i);
    }
    Transform& t = o.transform();
    switch (s.request.kind) {
        case TweenKind::Move: s.from = s.request.local ? t.localPosition() : t.position(); break;
        case TweenKind::Rotate: s.from = s.request.local ? t.localEulerAngles() : t.eulerAngles(); break;
        case TweenKind::Scale:
        case TweenKind::PunchScale: s.from = t.localScale(); break;
        case TweenKind::Fade: {
            Tintable* tint = firstTintable(o, s.request.includeChildren);
            s.fromAlpha = tint ? tint->tintColor().w : 1.0f;
            break;
        }
    }
    s.started = true;
    s.seq = nextSeq_++;
}

// When finished, the target value is written directly, so rounding in the blend cannot leave the
// object slightly off.
void TweenRunner::apply(Slot& s, GameObject& o, float fraction, bool finished) {
    const TweenRequest& r = s.request;
    const float e = finished ? 1.0f : evaluateEase(r.ease, fraction);
    Transform& t = o.transform();
    // Begins with the present value, so axes not driven keep whatever other code has set.
    auto blend = [&](glm::vec3 current) {
        for (int i = 0; i < 3; ++i)
            if (hasAxis(r.axes, i)) current[i] = finished ? r.to[i] : s.from[i] + (r.to[i] - s.from[i]) * e;
        return current;
    };
    switch (r.kind) {
        case TweenKind::Move:
            if (r.local)
                t.setLocalPosition(blend(t.localPosition()));
            else
                t.setPosition(blend(t.position()));
            break;
        case TweenKind::Rotate: {
            // Euler angles turn the short way round; axes not asked for keep their start angle.
            glm::vec3 a = s.from;
            // The end is reached by the turn as well: from 350 to 10 finishes at 370, which is the
            // same angle.
            for (int i = 0; i < 3; ++i)
                if (hasAxis(r.axes, i)) a[i] = s.from[i] + shortestTurn(s.from[i], r.to[i]) * e;
            if (r.local)
                t.setLocalEulerAngles(a);
            else
                t.setEulerAngles(a);
            break;
        }
        case TweenKind::Scale: t.setLocalScale(blend(t.localScale())); break;
        case TweenKind::PunchScale: {
            glm::vec3 sc = t.localScale();
            // A finished punch has a kick of 0 and so restores the starting scale.
            float k = finished ? 0.0f : punchCurve(fraction);
            for (int i = 0; i < 3; ++i)
                if (hasAxis(r.axes, i)) sc[i] = s.from[i] + r.to[i] * k;
            t.setLocalScale(sc);
            break;
        }
        case TweenKind::Fade: {
            float alpha = finished ? r.to.x : s.fromAlpha + (r.to.x - s.fromAlpha) * e;
            // Every tintable receives the same alpha, whatever its own was before; its colour is
            // kept.
            forEachTintable(o, r.includeChildren, [&](Tintable& tint) {
                glm::vec4 c = tint.tintColor();
                c.w = alpha;
                tint.setTintColor(c);
            });
            break;
        }
    }
}

void TweenRunner::update(Engine& engine) {
    frame_ = engine.time().frameCount;
    const float dt = engine.time().deltaTime;
    const float unscaled = engine.time().unscaledDeltaTime;
    done_.clear();
    // Nothing below adds tweens: completion calls wait until the walk is over.
    for (std::uint32_t i = 1; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        // A tween is not advanced in the frame that created it, so time from before the request is
        // not counted.
        if (!s.alive || s.createdFrame == frame_) continue;
        GameObject* o = engine.resolve(s.object);
        if (!o || !o->activeInHierarchy()) {
            release(i);
            continue;
        }
        const float step = s.request.ignoreTimeScale ? unscaled : dt;
        if (!s.started) {
            s.delayLeft -= step;
            if (s.delayLeft > 0.0f) continue;
            start(s, *o, i);
            // With 0.010 s of delay left and a step of 0.016 s, the tween begins 0.006 s in.
            s.elapsed = -static_cast<double>(s.delayLeft);  // the part of this frame after the delay
        } else {
            s.elapsed += step;
        }
        const double duration = s.request.time;
        if (!(duration > 0.0)) {  // instant: lands on the target now, loops included
            apply(s, *o, 1.0f, true);
            // The call is copied before release, which empties the slot's own.
            done_.push_back(s.request.onComplete);
            release(i);
            continue;
        }
        switch (s.request.loop) {
            case LoopType::none:
                // With a duration of 0.5 s, an elapsed time of 0.49995 s already counts as
                // arrived.
                if (s.elapsed + kArriveSlack >= duration) {
                    apply(s, *o, 1.0f, true);
                    done_.push_back(s.request.onComplete);
                    release(i);
                } else {
                    apply(s, *o, static_cast<float>(s.elapsed / duration), false);
                }
                break;
            // Repeats until stopped and never completes: 1.3 s at a duration of 0.5 s leaves 0.3
            // s, a fraction of 0.6.
            case LoopType::loop: apply(s, *o, static_cast<float>(std::fmod(s.elapsed, duration) / duration), false); break;
            // Odd passes run backwards: 0.8 s at a duration of 0.5 s is 1.6 passes, so 0.6 becomes
            // 0.4. This too runs until stopped.
            case LoopType::pingPong: {
                double cycles = s.elapsed / duration;
                double whole = std::floor(cycles);
                float f = static_cast<float>(cycles - whole);
                if (static_cast<std::int64_t>(whole) % 2 == 1) f = 1.0f - f;  // on the way back
                apply(s, *o, f, false);
                break;
            }
        }
    }
    // The finished slots are already released, so a called method sees its tween as no longer
    // running and can request the same one again.
    for (std::size_t k = 0; k < done_.size(); ++k) done_[k].call();
    done_.clear();
}

// The alive check keeps an index from entering the free list twice, which would give two tweens
// one slot. Raising the generation makes ids handed out earlier invalid.
void TweenRunner::release(std::uint32_t index) {
    Slot& s = slots_[index];
    if (!s.alive) return;
    s.alive = false;
    s.request.onComplete = TweenCall();
    ++s.generation;
    free_.push_back(index);
    --alive_;
}

// An old id whose slot now serves another tween fails the generation check and stops nothing.
void TweenRunner::kill(TweenId id) {
    if (running(id)) release(id.index);
}

void TweenRunner::killAll(const GameObject& target) {
    for (std::uint32_t i = 1; i < slots_.size(); ++i)
        if (slots_[i].alive && slots_[i].object == target.id()) release(i);
}

// The slots stay in place with their generations, so ids from before the clear cannot match later
// tweens.
void TweenRunner::clear() {
    for (std::uint32_t i = 1; i < slots_.size(); ++i) release(i);
}

bool TweenRunner::running(TweenId id) const {
    return id.index > 0 && id.index < slots_.size() && slots_[id.index].alive && slots_[id.index].generation == id.generation;
}

// Tweens still waiting out their delay count as well.
bool TweenRunner::tweening(const GameObject& target) const {
    for (std::uint32_t i = 1; i < slots_.size(); ++i)
        if (slots_[i].alive && slots_[i].object == target.id()) return true;
    return false;
}

}  // namespace gr
