/*
 * Passes static calls on to the runner of the current tween service, which is looked up anew for
 * each call. Calls that begin a tween go through request, which packs target value and arguments
 * into one TweenRequest. Stops and queries go straight to the runner. Without a service, beginning
 * a tween logs an error and returns an empty id, while stops do nothing and queries answer false.
 */
#include "platform/tween/Tween.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace gr {

namespace {

TweenRunner* runnerFor(const GameObject& target, const char* what) {
    TweenService* s = TweenService::current();
    if (!s) Log::error(std::string("TWEEN: [") + target.path() + "] no tween service is running; " + what + " ignored");
    return s ? &s->runner() : nullptr;
}

// Copies field by field, so a field added to TweenArgs has no effect until it is copied here too.
TweenId request(GameObject& target, TweenKind kind, const glm::vec3& to, const TweenArgs& a, const char* what) {
    TweenRunner* r = runnerFor(target, what);
    if (!r) return {};
    TweenRequest q;
    q.kind = kind;
    q.to = to;
    q.time = a.time;
    q.delay = a.delay;
    q.ease = a.ease;
    q.loop = a.loop;
    q.axes = a.axes;
    q.local = a.local;
    q.ignoreTimeScale = a.ignoreTimeScale;
    q.includeChildren = a.includeChildren;
    q.onComplete = a.onComplete;
    return r->add(target, q);
}

}  // namespace

TweenId Tween::moveTo(GameObject& target, const glm::vec3& position, const TweenArgs& args) {
    return request(target, TweenKind::Move, position, args, "move");
}

TweenId Tween::rotateTo(GameObject& target, const glm::vec3& eulerDegrees, const TweenArgs& args) {
    return request(target, TweenKind::Rotate, eulerDegrees, args, "rotation");
}

TweenId Tween::scaleTo(GameObject& target, const glm::vec3& scale, const TweenArgs& args) {
    return request(target, TweenKind::Scale, scale, args, "scale");
}

TweenId Tween::punchScale(GameObject& target, const glm::vec3& amount, const TweenArgs& args) {
    return request(target, TweenKind::PunchScale, amount, args, "punch");
}

// The alpha travels in x, the only component the runner reads for a fade.
TweenId Tween::fadeTo(GameObject& target, float alpha, const TweenArgs& args) {
    return request(target, TweenKind::Fade, glm::vec3(alpha, 0.0f, 0.0f), args, "fade");
}

// Also drops tweens still waiting out their delay.
void Tween::stop(GameObject& target) {
    if (TweenService* s = TweenService::current()) s->runner().killAll(target);
}

void Tween::stop(TweenId id) {
    if (TweenService* s = TweenService::current()) s->runner().kill(id);
}

bool Tween::isTweening(const GameObject& target) {
    TweenService* s = TweenService::current();
    return s && s->runner().tweening(target);
}

bool Tween::isRunning(TweenId id) {
    TweenService* s = TweenService::current();
    return s && s->runner().running(id);
}

}  // namespace gr
