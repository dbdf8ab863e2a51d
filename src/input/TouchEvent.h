#pragma once
// One touch event of an observer collider or of the dispatcher: any number of
// handlers, called in the order they subscribed. Handlers may subscribe or
// unsubscribe (themselves or others) while the event is raised: additions wait
// for the next raise, removals take effect at once, and the list is compacted
// when the outermost raise ends. Raising allocates nothing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace gr {

class ObserverTouch;

// The signature of every touch event: the dispatcher's slot of the finger.
using ObserverColliderTouchEventHandler = std::function<void(ObserverTouch& source)>;

class TouchEvent {
public:
    using Token = std::uint32_t;                        // 0 is none
    static constexpr std::size_t kReservedHandlers = 4;  // a button has one or two listeners

    TouchEvent();
    TouchEvent(const TouchEvent&) = delete;
    TouchEvent& operator=(const TouchEvent&) = delete;

    // Returns the token that unsubscribes the handler; 0 for an empty handler.
    Token subscribe(ObserverColliderTouchEventHandler handler);
    void unsubscribe(Token token);
    bool subscribed(Token token) const;
    std::size_t count() const;
    bool empty() const { return count() == 0; }
    void clear();

    void raise(ObserverTouch& source);

private:
    struct Entry {
        Token token;
        ObserverColliderTouchEventHandler handler;
    };

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;  // subscribed during a raise
    Token nextToken_ = 1;
    int depth_ = 0;               // raises in progress (a handler may raise again)
    bool dirty_ = false;          // entries were unsubscribed during a raise
};

}  // namespace gr
