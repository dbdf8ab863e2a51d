#include "platform/services/ServiceQueue.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace gr {

namespace {
constexpr double kDueSlack = 1e-9;  // frames of 1/60 s land on round times only within rounding
}

ServiceQueue::ServiceQueue(Engine& engine) : engine_(engine) {
    pending_.reserve(kMaxPending);
    due_.reserve(kMaxPending);
}

bool ServiceQueue::post(double delaySeconds, std::function<void()> fn) {
    if (pending_.size() >= kMaxPending) {
        Log::error("SERVICES: too many answers pending (" + std::to_string(kMaxPending) + "); one is dropped");
        return false;
    }
    const Time& t = engine_.time();
    Pending p{t.unscaledTime + std::max(0.0, delaySeconds), t.frameCount, nextSeq_++, std::move(fn)};
    auto at = std::upper_bound(pending_.begin(), pending_.end(), p, [](const Pending& a, const Pending& b) {
        return a.due < b.due || (a.due == b.due && a.seq < b.seq);
    });
    pending_.insert(at, std::move(p));
    return true;
}

void ServiceQueue::run() {
    if (pending_.empty()) return;
    const Time& t = engine_.time();
    // Take the due ones out first: what they post goes into pending_ untouched by this walk.
    due_.clear();
    for (std::size_t i = 0; i < pending_.size();) {
        Pending& p = pending_[i];
        if (p.due > t.unscaledTime + kDueSlack) break;  // sorted: nothing later is due
        if (p.postedFrame >= t.frameCount) {
            ++i;  // posted this frame: waits for the next
            continue;
        }
        due_.push_back(std::move(p));
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (Pending& p : due_) {
        try {
            p.fn();
        } catch (const std::exception& e) {
            Log::error(std::string("SERVICES: an answer failed: ") + e.what());
        } catch (...) {
            Log::error("SERVICES: an answer failed");
        }
    }
    due_.clear();
}

}  // namespace gr
