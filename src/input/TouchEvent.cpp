#include "input/TouchEvent.h"

namespace gr {

TouchEvent::TouchEvent() { entries_.reserve(kReservedHandlers); }

TouchEvent::Token TouchEvent::subscribe(ObserverColliderTouchEventHandler handler) {
    if (!handler) return 0;
    Token t = nextToken_++;
    // During a raise the list must not move under the handler being called.
    (depth_ > 0 ? pending_ : entries_).push_back({t, std::move(handler)});
    return t;
}

void TouchEvent::unsubscribe(Token token) {
    if (token == 0) return;
    for (std::size_t i = 0; i < pending_.size(); ++i)
        if (pending_[i].token == token) {
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].token != token) continue;
        if (depth_ > 0) {
            entries_[i].token = 0;  // skipped from now on, dropped when the raise ends
            dirty_ = true;
        } else {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return;
    }
}

bool TouchEvent::subscribed(Token token) const {
    if (token == 0) return false;
    for (const Entry& e : entries_)
        if (e.token == token) return true;
    for (const Entry& e : pending_)
        if (e.token == token) return true;
    return false;
}

std::size_t TouchEvent::count() const {
    std::size_t n = pending_.size();
    for (const Entry& e : entries_)
        if (e.token != 0) ++n;
    return n;
}

void TouchEvent::clear() {
    pending_.clear();
    if (depth_ > 0) {
        for (Entry& e : entries_) e.token = 0;
        dirty_ = true;
    } else {
        entries_.clear();
    }
}

void TouchEvent::raise(ObserverTouch& source) {
    // The depth is restored even when a handler throws: the dispatcher catches
    // handler exceptions and the event must stay usable.
    struct Depth {
        TouchEvent& e;
        explicit Depth(TouchEvent& ev) : e(ev) { ++e.depth_; }
        ~Depth() {
            if (--e.depth_ > 0) return;
            if (e.dirty_) {
                std::erase_if(e.entries_, [](const Entry& x) { return x.token == 0; });
                e.dirty_ = false;
            }
            if (!e.pending_.empty()) {
                for (Entry& x : e.pending_) e.entries_.push_back(std::move(x));
                e.pending_.clear();
            }
        }
    } depth(*this);
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A handler that unsubscribes itself is only marked, so the entry it runs from stays put.
        if (entries_[i].token != 0) entries_[i].handler(source);
    }
}

}  // namespace gr
