/*
 * Turns UiTween's static calls into work for the current UI tween service's runner. Moves and
 * fades share one helper that fills the request; cancels and questions go straight to the runner.
 * With no service alive, starts return the empty id, cancels do nothing and questions answer
 * false.
 */
#include "platform/tween/UiTween.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace gr {

namespace {

TweenId request(GameObject& target, TweenKind kind, const glm::vec3& to, float time, const UiTweenArgs& a, const char* what) {
    UiTweenService* s = UiTweenService::current();
    // The error names the object by its path, and the returned id has index 0, so it tests false.
    if (!s) {
        Log::error(std::string("UITWEEN: [") + target.path() + "] no UI tween service is running; " + what + " ignored");
        return {};
    }
    TweenRequest q;
    q.kind = kind;
    q.to = to;
    q.time = time;
    q.delay = a.delay;
    q.ease = a.ease;
    q.loop = a.loop;
    q.axes = a.axes;
    q.local = true;
    q.ignoreTimeScale = a.ignoreTimeScale;
    q.includeChildren = false;  // a text fade is the text's own
    q.onComplete = a.onComplete;
    return s->runner().add(target, q);
}

}  // namespace

TweenId UiTween::moveLocal(GameObject& target, const glm::vec3& to, float time, const UiTweenArgs& args) {
    return request(target, TweenKind::Move, to, time, args, "move");
}

TweenId UiTween::alpha(GameObject& target, float to, float time, const UiTweenArgs& args) {
    // A fade carries its target opacity in x; y and z are filler.
    return request(target, TweenKind::Fade, glm::vec3(to, 0.0f, 0.0f), time, args, "fade");
}

void UiTween::cancel(GameObject& target) {
    if (UiTweenService* s = UiTweenService::current()) s->runner().killAll(target);
}

void UiTween::cancel(TweenId id) {
    if (UiTweenService* s = UiTweenService::current()) s->runner().kill(id);
}

bool UiTween::isTweening(const GameObject& target) {
    UiTweenService* s = UiTweenService::current();
    return s && s->runner().tweening(target);
}

bool UiTween::isRunning(TweenId id) {
    UiTweenService* s = UiTweenService::current();
    return s && s->runner().running(id);
}

}  // namespace gr
