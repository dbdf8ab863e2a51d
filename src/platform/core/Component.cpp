/*
 * Forwards a component's requests to the engine that holds its object: enabling goes to the
 * lifecycle code, delayed calls and routines go to the scheduler. Starting something by name first
 * looks the method up in the component's type, and an unknown name is logged and dropped. These
 * methods go through owner_ and type_, which are still null in a constructor, so they can be
 * called only once the component is attached.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::typeName() const { return type_->name(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Set before the engine is told, so the hooks already see the new state and a repeated call
    // from inside them returns at once.
    enabled_ = enabled;
    if (enabled)
        owner_->engine().componentEnabled(*this);
    else
        owner_->engine().componentDisabled(*this);
}

static const MethodInfo* lookup(const Component& c, std::string_view method, const char* what) {
    const MethodInfo* m = c.type().method(method);
    if (!m) Log::error(std::string(what) + ": '" + std::string(method) + "' is not a method of " + c.typeName());
    return m;
}

void Component::invoke(std::string_view method, float delay) {
    // The rate of -1 sets a single call apart from invokeRepeating, which passes the caller's
    // rate.
    if (const MethodInfo* m = lookup(*this, method, "INVOKE")) owner_->engine().scheduler().invoke(*this, *m, delay, -1.0f);
}

void Component::invokeRepeating(std::string_view method, float delay, float rate) {
    if (const MethodInfo* m = lookup(*this, method, "INVOKE")) owner_->engine().scheduler().invoke(*this, *m, delay, rate);
}

void Component::cancelInvoke() { owner_->engine().scheduler().cancel(*this); }

void Component::cancelInvoke(std::string_view method) {
    Name n = Name::find(method);
    // A name that is not found cancels nothing and logs nothing, unlike in invoke.
    if (n.valid()) owner_->engine().scheduler().cancel(*this, n);
}

bool Component::isInvoking() const { return owner_->engine().scheduler().isInvoking(*this); }

bool Component::isInvoking(std::string_view method) const {
    Name n = Name::find(method);
    return n.valid() && owner_->engine().scheduler().isInvoking(*this, n);
}

RoutineId Component::startRoutine(Routine routine) {
    // Deactivation stops an object's routines at that moment; one started afterwards would miss
    // that stop, so it is refused.
    if (!owner_->activeInHierarchy()) {
        Log::error("ROUTINE: [" + owner_->path() + "] cannot start a routine: the object is inactive");
        return {};
    }
    return owner_->engine().scheduler().start(*this, std::move(routine), Name());
}

RoutineId Component::startRoutine(std::string_view name, const Value& arg) {
    const MethodInfo* m = lookup(*this, name, "ROUTINE");
    if (!m) return {};
    if (!m->isRoutine) {
        Log::error("ROUTINE: '" + std::string(name) + "' of " + typeName() + " is not a routine");
        return {};
    }
    if (!owner_->activeInHierarchy()) {
        Log::error("ROUTINE: [" + owner_->path() + "] cannot start " + std::string(name) + ": the object is inactive");
        return {};
    }
    Routine r;
    owner_->engine().guard(*this, "routine start", [&] { r = m->start(*this, arg); });
    // r is still invalid when the guarded start did not deliver a routine, and then nothing
    // reaches the scheduler.
    if (!r.valid()) return {};
    return owner_->engine().scheduler().start(*this, std::move(r), m->name);
}

void Component::stopRoutine(RoutineId id) { owner_->engine().scheduler().stop(id); }

void Component::stopRoutine(std::string_view name) {
    Name n = Name::find(name);
    if (n.valid()) owner_->engine().scheduler().stop(*this, n);
}

void Component::stopAllRoutines() { owner_->engine().scheduler().stopAll(*this); }

}  // namespace gr
