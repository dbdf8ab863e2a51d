/*
 * Binds a method name to a component or a whole object and checks at that moment that something
 * answers it. A failed check logs an error and returns an empty call, which call() skips. The
 * method is looked up again when the call is made, since the object may have changed by then.
 */
#include "platform/tween/TweenCall.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

TweenCall TweenCall::on(Component& target, std::string_view method) {
    TweenCall c;
    const MethodInfo* m = target.type().method(method);
    if (!m) {
        Log::error("TWEEN: [" + target.gameObject().path() + "] " + target.typeName() + " has no method '" +
                   std::string(method) + "' for a tween's completion call");
        return c;
    }
    c.target_.set(&target.gameObject());
    // Kept for comparing addresses; call() never reads through it.
    c.component_ = &target;
    c.method_ = m->name;
    return c;
}

TweenCall TweenCall::on(GameObject& target, std::string_view method) {
    TweenCall c;
    Name n = Name::find(method);
    bool answered = false;
    if (n.valid())
        for (const auto& comp : target.components())
            if (comp->type().method(n)) answered = true;
    if (!answered) {
        Log::error("TWEEN: [" + target.path() + "] no component answers '" + std::string(method) +
                   "' for a tween's completion call");
        return c;
    }
    c.target_.set(&target);
    c.method_ = n;
    return c;
}

// Without a component the name goes out as an optional message to the object.
void TweenCall::call() const {
    if (empty()) return;
    GameObject* o = target_.get();
    if (!o || !o->activeInHierarchy()) return;
    if (!component_) {
        o->sendMessage(method_.str(), {}, SendMode::Optional);
        return;
    }
    // The component is called only if it is still one of the object's (like a
    // message, a disabled component still answers).
    for (const auto& comp : o->components()) {
        // A removed component matches nothing here, so its stale pointer is never followed.
        if (comp.get() != component_) continue;
        if (const MethodInfo* m = comp->type().method(method_)) o->engine().callMethod(*comp, *m, {});
        return;
    }
}

}  // namespace gr
