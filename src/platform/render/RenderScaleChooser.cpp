#include "platform/render/RenderScaleChooser.h"

#include <algorithm>
#include <cmath>

namespace gr {

namespace {

constexpr float kEpsilon = 1e-4f;  // scales are sums of steps: compare them with a little slack

float floorToStep(float s) {
    const float steps = std::floor((s - RenderScaleChooser::kMinScale) / RenderScaleChooser::kStep + kEpsilon);
    return std::clamp(RenderScaleChooser::kMinScale + steps * RenderScaleChooser::kStep, RenderScaleChooser::kMinScale,
                      RenderScaleChooser::kMaxScale);
}

}  // namespace

RenderScaleChooser::RenderScaleChooser(float start) : scale_(snap(start)) {}

float RenderScaleChooser::snap(float s) {
    if (!std::isfinite(s)) return kMaxScale;
    s = std::clamp(s, kMinScale, kMaxScale);
    const float steps = std::round((s - kMinScale) / kStep);
    return std::clamp(kMinScale + steps * kStep, kMinScale, kMaxScale);
}

void RenderScaleChooser::setBudget(double seconds, bool capped) {
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
    if (seconds == budget_ && capped == capped_) return;
    budget_ = seconds;
    capped_ = capped;
    restartWindow(0);
    calmSince_ = now_;
}

void RenderScaleChooser::setFullScaleDirect(bool direct) {
    fullScaleDirect_ = direct;
    scale_ = usable(scale_, true);
}

float RenderScaleChooser::usable(float s, bool up) const {
    if (!fullScaleDirect_ || s <= kHighestBelowDirect + kEpsilon || s >= kMaxScale - kEpsilon) return s;
    return up ? kMaxScale : kHighestBelowDirect;
}

void RenderScaleChooser::reset(float s) {
    scale_ = usable(snap(s), true);
    restartWindow(kSettleFrames);
    calmSince_ = now_;
}

void RenderScaleChooser::restartWindow(int settle) {
    count_ = 0;
    settle_ = settle;
}

float RenderScaleChooser::frame(double seconds, bool held) {
    if (!(seconds >= 0.0) || !std::isfinite(seconds)) return scale_;
    now_ += seconds;
    if (held) {
        // Nothing of a held stretch is judged, and the first frames after it (a resumed game's catch-up) are not either.
        restartWindow(kSettleFrames);
        calmSince_ = now_;
        return scale_;
    }
    if (settle_ > 0) {
        --settle_;
        return scale_;
    }
    window_[static_cast<std::size_t>(count_++)] = seconds;
    if (count_ == kWindow) judge();
    return scale_;
}

double RenderScaleChooser::median() const {
    std::array<double, kWindow> sorted = window_;
    auto mid = sorted.begin() + count_ / 2;
    std::nth_element(sorted.begin(), mid, sorted.begin() + count_);
    return *mid;
}

void RenderScaleChooser::judge() {
    const double m = median();
    const double missAt = budget_ * (capped_ ? kMissCapped : kMissUncapped);
    const int misses = static_cast<int>(std::count_if(window_.begin(), window_.begin() + count_, [&](double t) { return t > missAt; }));
    const bool over = misses >= kMaxMisses || m > (capped_ ? missAt : kOverMedian * budget_);
    if (misses > 0) calmSince_ = now_;

    if (checkDown_) {
        checkDown_ = false;
        if (m >= lastDownMedian_ * kNoGain) {
            // Fewer pixels did not make frames faster: back to where it was, and no step below it for a while.
            floor_ = lastDownFrom_;
            floorUntil_ = now_ + downBackoff_;
            downBackoff_ = std::min(downBackoff_ * 2.0, kMaxBackoff);
            change(lastDownFrom_);
            return;
        }
        downBackoff_ = kFirstBackoff;
    }

    const float lowest = now_ < floorUntil_ ? floor_ : kMinScale;
    if (over) {
        if (scale_ > lowest + kEpsilon) {
            // Pixels cost what they cost: the scale whose pixel count brings the typical frame to the aim, and at least a step.
            const double fit = static_cast<double>(scale_) * std::sqrt(kAim * budget_ / std::max(m, 1e-6));
            float to = usable(floorToStep(std::min(static_cast<float>(fit), scale_ - kStep)), false);
            const bool failedUp = now_ - lastUp_ < kPumpSeconds;
            if (failedUp) {
                // The last step up did not hold: back to where it held, and that scale is not tried
                // again for a while, longer each time.
                to = lastUpFrom_;
                ceiling_ = scale_;
                upBlockedUntil_ = now_ + backoff_;
                backoff_ = std::min(backoff_ * 2.0, kMaxBackoff);
                lastFailedUp_ = now_;
                lastUp_ = -1e9;
            }
            to = std::max(to, lowest);
            lastDownFrom_ = scale_;
            lastDownMedian_ = m;
            checkDown_ = !failedUp;  // going back to a scale that held needs no proof
            change(to);
            return;
        }
        restartWindow(0);
        return;
    }

    if (now_ - lastFailedUp_ > kForgiveSeconds) backoff_ = kFirstBackoff;
    if (scale_ < kMaxScale - kEpsilon && misses == 0) {
        const float next = usable(snap(scale_ + kStep), true);
        const bool blocked = now_ < upBlockedUntil_ && next >= ceiling_ - kEpsilon;
        bool room;
        if (capped_) {
            // A frame that waits for the display shows no spare time: try the next step after a calm spell.
            room = now_ - calmSince_ >= kProbeSeconds;
        } else {
            const double grow = static_cast<double>(next) / static_cast<double>(scale_);
            room = m * grow * grow <= kUpMedian * budget_;
        }
        if (!blocked && room) {
            lastUp_ = now_;
            lastUpFrom_ = scale_;
            change(next);
            return;
        }
    }
    restartWindow(0);
}

void RenderScaleChooser::change(float to) {
    to = snap(to);
    if (std::abs(to - scale_) > kEpsilon) ++changes_;
    scale_ = to;
    restartWindow(kSettleFrames);
    calmSince_ = now_;
}

}  // namespace gr
