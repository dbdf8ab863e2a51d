#include "platform/services/FullScreenAd.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/services/ServiceQueue.h"

namespace gr {

namespace {

// A mouse button or finger that went down this frame.
bool pointerDown(const Input& in) {
    for (int b = 0; b < Input::kMouseButtons; ++b)
        if (in.mouseButtonDown(b)) return true;
    for (const Touch& t : in.touches())
        if (t.phase == TouchPhase::Began) return true;
    return false;
}

// A mouse button or finger that came up this frame.
bool pointerUp(const Input& in) {
    for (int b = 0; b < Input::kMouseButtons; ++b)
        if (in.mouseButtonUp(b)) return true;
    for (const Touch& t : in.touches())
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) return true;
    return false;
}

}  // namespace

const char* fullScreenKindName(FullScreenKind k) {
    switch (k) {
        case FullScreenKind::Interstitial: return "interstitial";
        case FullScreenKind::RewardedVideo: return "rewarded";
        case FullScreenKind::BannerLanding: return "banner";
        case FullScreenKind::LocationInterstitial: return "location";
        case FullScreenKind::Leaderboard: return "leaderboard";
    }
    return "?";
}

FullScreenAd::FullScreenAd(Engine& engine, ServiceQueue& queue) : engine_(engine), queue_(queue) {
    view_.lines.reserve(16);
}

bool FullScreenAd::present(FullScreenDef def) {
    if (state_ != State::Idle) {
        Log::info(std::string("ADS: [") + fullScreenKindName(def.kind) + " " + def.unit + "] not shown: the " +
                  fullScreenKindName(def_.kind) + " is on screen");
        return false;
    }
    def_ = std::move(def);
    state_ = State::Pending;
    askedFrame_ = engine_.time().frameCount;
    return true;
}

void FullScreenAd::close() {
    if (state_ == State::Open) finish(false);
}

void FullScreenAd::update() {
    const Time& t = engine_.time();
    if (state_ == State::Pending) {
        if (t.frameCount <= askedFrame_) return;  // asked this frame: appears in the next
        state_ = State::Open;
        openedAt_ = t.unscaledTime;
        view_.open = true;
        view_.kind = def_.kind;
        view_.title = def_.title;
        view_.unit = def_.unit;
        view_.lines = def_.lines;
        view_.seconds = def_.seconds;
        view_.shownFor = 0.0;
        view_.closable = def_.closableAfter <= 0.0;
        armed_ = false;
        if (def_.opened) {
            auto opened = def_.opened;  // it may present another view once this one is gone
            opened();
        }
        return;  // the press that may have opened it does not close it
    }
    if (state_ != State::Open) return;
    view_.shownFor = t.unscaledTime - openedAt_;
    view_.closable = view_.shownFor + 1e-9 >= def_.closableAfter;
    if (view_.shownFor + 1e-9 >= def_.seconds) {
        finish(true);
        return;
    }
    // A click or tap closes it when it is released, so the release cannot land on
    // a button under it; a press that began before it could be closed does not count.
    const Input& in = Input::get();
    if (armed_ && pointerUp(in)) {
        finish(false);
        return;
    }
    if (!view_.closable) return;
    if (pointerDown(in)) armed_ = true;
    if (in.anyKeyDown()) finish(false);
}

bool FullScreenAd::closedThisFrame() const { return closedFrame_ != 0 && closedFrame_ == engine_.time().frameCount; }

void FullScreenAd::finish(bool timeUp) {
    state_ = State::Idle;
    closedFrame_ = engine_.time().frameCount;
    view_.open = false;
    view_.closable = false;
    auto closed = std::move(def_.closed);
    def_.opened = nullptr;
    def_.closed = nullptr;
    if (closed) queue_.post(0.0, [closed = std::move(closed), timeUp] { closed(timeUp); });
}

}  // namespace gr
