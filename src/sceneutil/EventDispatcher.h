#pragma once
// A plain list of listeners called in the order they were attached, each with
// the dispatch's parameters. A listener is held at most once. During a
// dispatch, listeners attached are not called in it, and removing a listener
// (itself, an earlier or a later one) neither skips nor repeats anyone: every
// listener not yet reached is called once, the removed one not at all.
// A dispatch from inside one of its own listeners is refused with an error
// line: the dispatcher has one cursor.

#include <any>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace gr {

class EventDispatcher {
public:
    using Parameters = std::span<const std::any>;
    using Callback = std::function<void(Parameters)>;
    // A listener's identity is its handle: keep it to remove the listener again.
    using Listener = std::shared_ptr<const Callback>;
    static constexpr std::size_t kReservedListeners = 8;  // listeners of one dispatcher before the list grows

    static Listener MakeListener(Callback callback) { return std::make_shared<const Callback>(std::move(callback)); }

    EventDispatcher() { delegates.reserve(kReservedListeners); }

    EventDispatcher& AttachListener(const Listener& listener);
    EventDispatcher& RemoveListener(const Listener& listener);
    EventDispatcher& operator+=(const Listener& listener) { return AttachListener(listener); }
    EventDispatcher& operator-=(const Listener& listener) { return RemoveListener(listener); }
    bool HasListener(const Listener& listener) const;
    std::size_t ListenerCount() const { return delegates.size(); }

    void Dispatch(Parameters parameters);
    void Dispatch(const std::any& param);
    void Dispatch();

    // "[EventsDispatcher] " followed by the number of listeners.
    std::string ToString() const;

private:
    std::vector<Listener> delegates;
    bool dispatching = false;
    int idx = 0;
    int count = 0;
    std::array<std::any, 1> objTemp;  // the last single parameter dispatched
};

// The dispatcher with the listener attached (or removed), as `d + l` reads.
inline EventDispatcher& operator+(EventDispatcher& d, const EventDispatcher::Listener& l) { return d.AttachListener(l); }
inline EventDispatcher& operator-(EventDispatcher& d, const EventDispatcher::Listener& l) { return d.RemoveListener(l); }

}  // namespace gr
