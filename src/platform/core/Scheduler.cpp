/*
 * Runs delayed method calls and coroutine routines against the engine's clock. Calls sit in a
 * table sorted by due time; routines sit in start order, each with the wait its last suspension
 * asked for. Each frame, run() fires the due calls first and then resumes the due routines.
 * Callbacks and routine bodies can add or stop entries while a table is being walked, so stopping
 * marks an entry as cancelled and the purge functions remove it once no walk or body is active.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

namespace {
constexpr double kClockEpsilon = 1e-6;  // 1/60 steps summed in double land a hair short of round times
}

Scheduler::Scheduler(Engine& engine) : engine_(engine) {
    calls_.reserve(kReservedCalls);
    routines_.reserve(kReservedRoutines);
}

Scheduler::~Scheduler() { clear(); }

// Delayed calls

void Scheduler::insertCall(const Call& c) {
    // Sequence numbers increase with each insertion, so calls with the same due time fire in the
    // order they were added.
    auto pos = std::upper_bound(calls_.begin(), calls_.end(), c, [](const Call& a, const Call& b) {
        return a.due < b.due || (a.due == b.due && a.seq < b.seq);
    });
    calls_.insert(pos, c);
}

void Scheduler::invoke(Component& target, const MethodInfo& method, float delay, float rate) {
    // A negative delay counts as zero. A negative rate means the call fires once.
    Call c{&target, &method, engine_.time().time + std::max(0.0f, delay), rate, nextSeq_++, false};
    insertCall(c);
}

void Scheduler::cancel(const Component& target) {
    for (Call& c : calls_)
        if (c.target == &target) c.cancelled = true;
    callsDirty_ = true;
    // While run() walks the table by index, erasing would shift entries under it, so the marks
    // stay until its own purge.
    if (!inCalls_) purgeCalls();
}

void Scheduler::cancel(const Component& target, Name method) {
    for (Call& c : calls_)
        if (c.target == &target && c.method->name == method) c.cancelled = true;
    callsDirty_ = true;
    if (!inCalls_) purgeCalls();
}

bool Scheduler::isInvoking(const Component& target) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return !c.cancelled && c.target == &target; });
}

bool Scheduler::isInvoking(const Component& target, Name method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.target == &target && c.method->name == method;
    });
}

std::size_t Scheduler::pendingCallCount() const {
    return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.cancelled; }));
}

void Scheduler::purgeCalls() {
    if (!callsDirty_) return;
    // remove_if keeps the survivors in order, so the table stays sorted.
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }), calls_.end());
    callsDirty_ = false;
}

// Routines

RoutineId Scheduler::start(Component& owner, Routine routine, Name name) {
    // The scheduler owns the coroutine frame from here on; an empty routine gives back a default
    // id.
    Routine::Handle h = routine.release();
    if (!h) return {};
    unsigned id = nextRoutineId_++;
    if (nextRoutineId_ == 0) nextRoutineId_ = 1;
    // Added before the first resume so that a body stopping itself or its siblings finds its own
    // entry.
    routines_.push_back({h, &owner, owner.gameObject().id(), name, id, WaitKind::None, 0.0, 0, false});
    std::size_t index = routines_.size() - 1;
    ++resumeDepth_;
    h.resume();
    --resumeDepth_;
    afterResume(index);
    return RoutineId{id};
}

void Scheduler::schedule(Running& r) {
    // Turns the wait the routine just asked for into a due time or a frame number that run() can
    // test.
    WaitRequest& req = r.handle.promise().request;
    const Time& t = engine_.time();
    r.kind = req.kind;
    switch (req.kind) {
        case WaitKind::Seconds:
            // A zero or negative wait still yields until a later frame instead of coming due at
            // once.
            if (req.seconds <= 0.0f) {
                r.kind = WaitKind::Frame;
                r.frame = t.frameCount;
            } else {
                r.due = t.time + req.seconds;
            }
            break;
        case WaitKind::Unscaled: r.due = t.unscaledTime + req.seconds; break;
        case WaitKind::Frame:
        case WaitKind::None:  // a bare co_await of something else: treat as one frame
            r.kind = WaitKind::Frame;
            r.frame = t.frameCount;
            break;
    }
    // Cleared so the next suspension doesn't pick up this wait again.
    req = {};
}

void Scheduler::afterResume(std::size_t i) {
    // Looked up by index because the body may have started routines and made the table reallocate.
    // The cancelled test comes first: a routine stopped during its own resume isn't rescheduled,
    // and an error it ended with isn't logged.
    Running& r = routines_[i];
    if (r.cancelled) {
        routinesDirty_ = true;
        return;
    }
    if (r.handle.done()) {
        if (r.handle.promise().error) {
            try {
                std::rethrow_exception(r.handle.promise().error);
            } catch (const std::exception& e) {
                Log::error("ROUTINE: [" + r.owner->gameObject().name() + "] " + r.name.str() + " failed: " + e.what());
            } catch (...) {
                Log::error("ROUTINE: [" + r.owner->gameObject().name() + "] " + r.name.str() + " failed");
            }
        }
        r.cancelled = true;
        routinesDirty_ = true;
        return;
    }
    schedule(r);
}

void Scheduler::stop(RoutineId id) {
    for (Running& r : routines_)
        if (r.id == id.value) r.cancelled = true;
    routinesDirty_ = true;
    purgeRoutines();
}

void Scheduler::stop(const Component& owner, Name name) {
    for (Running& r : routines_)
        if (r.owner == &owner && r.name == name) r.cancelled = true;
    routinesDirty_ = true;
    purgeRoutines();
}

void Scheduler::stopAll(const Component& owner) {
    for (Running& r : routines_)
        if (r.owner == &owner) r.cancelled = true;
    routinesDirty_ = true;
    purgeRoutines();
}

void Scheduler::stopAllOf(ObjectId object) {
    for (Running& r : routines_)
        if (r.object == object) r.cancelled = true;
    routinesDirty_ = true;
    purgeRoutines();
}

bool Scheduler::isRunning(RoutineId id) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](const Running& r) { return r.id == id.value && !r.cancelled; });
}

std::size_t Scheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](const Running& r) { return !r.cancelled; }));
}

void Scheduler::purgeRoutines() {
    // A routine body may be on the stack (it stopped itself or a sibling): its
    // frame is destroyed once nothing runs.
    if (!routinesDirty_ || resumeDepth_ > 0 || inRoutines_) return;
    auto keep = routines_.begin();
    for (auto it = routines_.begin(); it != routines_.end(); ++it) {
        if (it->cancelled) {
            it->handle.destroy();
        } else {
            *keep++ = *it;
        }
    }
    routines_.erase(keep, routines_.end());
    routinesDirty_ = false;
}

void Scheduler::run() {
    const Time& t = engine_.time();

    // Delayed calls, earliest first; each fires at most once per frame.
    inCalls_ = true;
    // Calls added from here on get a sequence number at or above this limit and wait for a later
    // frame, so a callback that re-invokes itself with no delay can't loop forever.
    const std::uint64_t limit = nextSeq_;
    for (std::size_t i = 0; i < calls_.size();) {
        // Copied, since inserting a call can move the table.
        Call c = calls_[i];
        // Sorted order means nothing after this one is due either. A call due at 2.0 still fires
        // when the clock reads 1.9999995.
        if (c.due > t.time + kClockEpsilon) break;
        if (c.cancelled || c.seq >= limit) {
            ++i;
            continue;
        }
        calls_[i].cancelled = true;
        callsDirty_ = true;
        // The next due time counts from the planned one, not from now, so repeats don't drift: due
        // 2.0 at rate 0.5, fired at 2.01, comes next at 2.5. Queued before the method runs, so a
        // cancel from inside it also stops the repeat.
        if (c.rate >= 0.0f) insertCall({c.target, c.method, c.due + std::max(c.rate, t.fixedDeltaTime), c.rate, nextSeq_++, false});
        ++i;
        engine_.callMethod(*c.target, *c.method, Value{});
    }
    inCalls_ = false;
    purgeCalls();

    // Routines whose wait is over.
    inRoutines_ = true;
    // Routines started by the bodies below are appended past this count; start() has already run
    // them to their first wait.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Running& r = routines_[i];
        if (r.cancelled) continue;
        bool due = false;
        switch (r.kind) {
            case WaitKind::Seconds: due = t.time + kClockEpsilon >= r.due; break;
            case WaitKind::Unscaled: due = t.unscaledTime + kClockEpsilon >= r.due; break;
            // A frame wait made in frame 10 is not due until frame 11.
            default: due = t.frameCount > r.frame; break;
        }
        if (!due) continue;
        // Taken out first because the body may start routines and reallocate the table, leaving r
        // dangling.
        Routine::Handle h = r.handle;
        ++resumeDepth_;
        h.resume();
        --resumeDepth_;
        afterResume(i);
    }
    inRoutines_ = false;
    purgeRoutines();
}

void Scheduler::clear() {
    calls_.clear();
    // Includes entries cancelled but not yet purged, whose frames still exist. The id counters
    // keep going, so an old RoutineId doesn't match a routine started soon after.
    for (Running& r : routines_) r.handle.destroy();
    routines_.clear();
    routinesDirty_ = false;
    callsDirty_ = false;
}

}  // namespace gr
