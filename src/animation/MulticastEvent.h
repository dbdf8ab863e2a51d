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
        const std::size_t n = entries_.size();
        ++depth_;
        for (std::size_t i = 0; i < n; ++i) {
            if (entries_[i].token == 0) continue;
            // The handler may unsubscribe itself: call it through the entry, which
            // stays in place (only marked) until the raise ends.
            entries_[i].handler(args...);
        }
        if (--depth_ > 0) return;
        if (dirty_) {
            std::size_t keep = 0;
            for (std::size_t i = 0; i < entries_.size(); ++i)
                if (entries_[i].token != 0) {
                    if (keep != i) entries_[keep] = std::move(entries_[i]);
                    ++keep;
                }
            entries_.resize(keep);
            dirty_ = false;
        }
        if (!pending_.empty()) {
            for (Entry& e : pending_) entries_.push_back(std::move(e));
            pending_.clear();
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
