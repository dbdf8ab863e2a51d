#pragma once
// An event without arguments: subscribers run in subscription order. A
// subscriber is identified by its owner, so a component unsubscribes itself
// without keeping a token; unsubscribing during a raise is safe.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace gr {

class ChangeEvent {
public:
    void subscribe(const void* owner, std::function<void()> fn) { subs_.push_back({owner, std::move(fn), true}); }
    void unsubscribe(const void* owner) {
        for (Sub& s : subs_)
            if (s.owner == owner) s.live = false;
        if (raising_ == 0) prune();
    }
    void raise() {
        ++raising_;
        const std::size_t n = subs_.size();  // those added while raising wait for the next raise
        for (std::size_t i = 0; i < n; ++i)
            if (subs_[i].live) subs_[i].fn();
        --raising_;
        if (raising_ == 0) prune();
    }
    std::size_t count() const {
        return static_cast<std::size_t>(std::count_if(subs_.begin(), subs_.end(), [](const Sub& s) { return s.live; }));
    }
    void clear() { subs_.clear(); }

private:
    struct Sub {
        const void* owner;
        std::function<void()> fn;
        bool live;
    };
    void prune() { std::erase_if(subs_, [](const Sub& s) { return !s.live; }); }
    std::vector<Sub> subs_;
    int raising_ = 0;
};

}  // namespace gr
