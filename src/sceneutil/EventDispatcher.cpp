/*
 * Holds shared listener handles in a vector and walks it by index, not by iterator, because
 * listeners may change the vector while it is being walked. The cursor idx and the end mark count
 * are members so that RemoveListener can correct them during a dispatch. The other Dispatch
 * overloads wrap their argument and end in the one taking Parameters.
 */
#include "sceneutil/EventDispatcher.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace gr {

EventDispatcher& EventDispatcher::AttachListener(const Listener& listener) {
    if (listener && !HasListener(listener)) delegates.push_back(listener);
    return *this;
}

EventDispatcher& EventDispatcher::RemoveListener(const Listener& listener) {
    auto it = std::find(delegates.begin(), delegates.end(), listener);
    if (it == delegates.end()) return *this;
    if (dispatching) {
        // Keep the cursor on the next listener to be called.
        const int at = static_cast<int>(it - delegates.begin());
        // With A, B, C attached and B running (idx 1), removing A shifts C to index 1. count drops
        // to 2 and idx to 0, so the loop's increment lands on C.
        --count;
        if (at <= idx) --idx;
    }
    delegates.erase(it);
    return *this;
}

bool EventDispatcher::HasListener(const Listener& listener) const {
    return std::find(delegates.begin(), delegates.end(), listener) != delegates.end();
}

void EventDispatcher::Dispatch(Parameters parameters) {
    if (dispatching) {
        Log::error("EVENTS: a dispatcher was dispatched again from inside one of its own listeners; the inner dispatch is dropped");
        return;
    }
    dispatching = true;
    count = static_cast<int>(delegates.size());
    for (idx = 0; idx < count; ++idx) {
        // Held for the call: the listener may remove itself, which would free it mid-call.
        Listener l = delegates[static_cast<std::size_t>(idx)];
        (*l)(parameters);
    }
    dispatching = false;
}

void EventDispatcher::Dispatch(const std::any& param) {
    objTemp[0] = param;
    Dispatch(Parameters(objTemp.data(), objTemp.size()));
}

void EventDispatcher::Dispatch() { Dispatch(Parameters()); }

std::string EventDispatcher::ToString() const { return "[EventsDispatcher] " + std::to_string(delegates.size()); }

}  // namespace gr
