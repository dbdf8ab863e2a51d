#pragma once
// An event with any number of handlers, subscribed and unsubscribed by token.
// Raising is safe against handlers that subscribe or unsubscribe (themselves or
// others) while it runs: handlers added during a raise wait for the next one,
// handlers removed during a raise are not called after their removal, and the
// list is compacted once the outermost raise ends. Steady-state raising
// allocates nothing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace gr {

template <class... Args>
class MulticastEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint32_t;  // 0 is none
    static constexpr std::size_t kReservedHandlers = 4;  // most events have one or two listeners

    MulticastEvent() { entries_.reserve(kReservedHandlers); }
    MulticastEvent(const MulticastEvent&) = delete;
    MulticastEvent& operator=(const MulticastEvent&) = delete;

    Token subscribe(Handler handler) {
        if (!handler) return 0;
        Token t = nextToken_++;
        // During a raise the list must not move under the handler being called.
        (depth_ > 0 ? pending_ : entries_).push_back({t, std::move(handler)});
        return t;
    }

    void unsubscribe(Token token) {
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

    bool subscribed(Token token) const {
        if (token == 0) return false;
        for (const Entry& e : entries_)
            if (e.token == token) return true;
        for (const Entry& e : pending_)
            if (e.token == token) return true;
        return false;
    }

    bool empty() const { return count() == 0; }

    std::size_t count() const {
        std::size_t n = 0;
        for (const Entry& e : entries_)
            if (e.token != 0) ++n;
        return n + pending_.size();
    }

    void clear() {
        pending_.clear();
        if (depth_ > 0) {
            for (Entry& e : entries_) e.token = 0;
            dirty_ = true;
        } else {
            entries_.clear();
        }
    }

    void raise(Args... args) {
        // The depth is restored even when a handler throws (callers may catch and go on),
        // so the event stays usable.
        struct Depth {
            MulticastEvent& e;
            explicit Depth(MulticastEvent& ev) : e(ev) { ++e.depth_; }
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
            if (entries_[i].token != 0) entries_[i].handler(args...);
        }
    }

private:
    struct Entry {
        Token token;
        Handler handler;
    };

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;  // subscribed during a raise
    Token nextToken_ = 1;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace gr
