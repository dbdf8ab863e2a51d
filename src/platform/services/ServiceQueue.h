#pragma once
// Answers of the ad networks and game services, delivered on the main thread
// in a later frame, the way a real network answers: never inside the call
// that asked. Delays are unscaled seconds, so a paused game (time scale 0)
// still gets its ads.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace gr {

class Engine;

class ServiceQueue {
public:
    static constexpr std::size_t kMaxPending = 128;  // a handful of loads and calls at once; more is a runaway loop

    explicit ServiceQueue(Engine& engine);

    // Runs fn in the first frame after this one whose unscaled clock has reached now + delay.
    // false (and an error line) when the queue is full.
    bool post(double delaySeconds, std::function<void()> fn);
    // Delivers what is due, in order of due time then posting order. What the
    // delivered calls post waits for a later frame.
    void run();
    std::size_t pending() const { return pending_.size(); }
    void clear() { pending_.clear(); }

private:
    struct Pending {
        double due;
        std::uint64_t postedFrame;
        std::uint64_t seq;
        std::function<void()> fn;
    };

    Engine& engine_;
    std::vector<Pending> pending_;  // sorted by (due, seq)
    std::vector<Pending> due_;      // scratch of run(), reserved
    std::uint64_t nextSeq_ = 1;
};

}  // namespace gr
