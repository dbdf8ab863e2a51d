/*
 * Carries ad loads, full-screen requests and banner clicks between the ad objects and the shared
 * queue, full-screen view and event log. A load gets its outcome at once, but the answer waits in
 * the queue and is dropped if the ad no longer wants it. Banners are held weakly in the order
 * added; that one list decides which banner is on top and takes the clicks. The per-frame update
 * prunes it, then tests presses against the same rectangle that bannerRect gives.
 */
#include "platform/services/AdNetwork.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/PlatformInfo.h"
#include "platform/input/Input.h"
#include "platform/services/BannerView.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ServiceEventLog.h"
#include "platform/services/ServiceQueue.h"
#include "platform/services/ServiceSettings.h"
#include "platform/window/Screen.h"

namespace gr {

// rewarded_ is declared before banners_, so it is built while the banner list does not exist yet;
// its constructor must not add banners through the reference it gets.
AdNetwork::AdNetwork(ServiceQueue& queue, FullScreenAd& fullScreen, ServiceEventLog& events)
    : queue_(queue), fullScreen_(fullScreen), events_(events), rewarded_(*this) {
    banners_.reserve(8);
}

AdNetwork* AdNetwork::current() {
    PlatformServices* s = PlatformServices::current();
    return s ? &s->ads() : nullptr;
}

void AdNetwork::record(const char* source, const char* event, const std::string& unit, const std::string& detail) {
    events_.add(source, event, unit, detail);
}

void AdNetwork::post(double delaySeconds, std::function<void()> fn) { queue_.post(delaySeconds, std::move(fn)); }

// %g drops trailing zeros: 10.0 becomes "10" and 0.5 stays "0.5". It keeps six significant digits,
// so 1234567 becomes "1.23457e+06".
std::string AdNetwork::amountText(double amount) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", amount);
    return buf;
}

void AdNetwork::requestLoad(const char* source, const std::string& unit, const char* outcomeKey, const AdRequest& request,
                            LoadDone done) {
    record(source, "load", unit, request.isDefault() ? "" : "custom request");
    // The answer is decided now, as a server would when the request reaches it.
    AdOutcome outcome = PlatformInfo::isAndroid() ? ServiceSettings::adOutcome(outcomeKey)
                                                  : AdOutcome{false, kOffAndroidMessage};
    // Copied into a string because the queued call runs after this one returns, when the caller's
    // pointer may be gone.
    std::string src = source;
    queue_.post(ServiceSettings::loadSeconds(), [this, src, unit, outcome, done = std::move(done)] {
        // A stale answer leaves neither a log entry nor a handler call.
        if (!done.waiting()) return;
        // Recorded before the handlers run, so the log reads in the order things happened.
        record(src.c_str(), outcome.loaded ? "loaded" : "failed", unit, outcome.message);
        done.deliver(outcome);
    });
}

bool AdNetwork::presentFullScreen(const char* source, FullScreenDef def) {
    // Copied first: def is moved into present, and a refusal still has to name the unit.
    std::string unit = def.unit;
    if (!fullScreen_.present(std::move(def))) {
        record(source, "refused", unit, "another view is on screen");
        return false;
    }
    record(source, "show", unit);
    return true;
}

void AdNetwork::notReady(const char* source, const std::string& unit) {
    record(source, "not_ready", unit);
    Log::info(std::string("ADS: [") + source + " " + unit + "] show asked before an ad loaded; nothing shown");
}

void AdNetwork::addBanner(const std::shared_ptr<BannerView>& banner) {
    // A banner added again keeps its old place, so loading it once more does not bring it to the
    // top.
    for (const auto& w : banners_)
        if (w.lock() == banner) return;
    banners_.push_back(banner);
}

BannerView* AdNetwork::topBanner() const {
    for (std::size_t i = banners_.size(); i-- > 0;) {
        std::shared_ptr<BannerView> b = banners_[i].lock();
        if (b && b->isShown()) return b.get();  // the game holds it: the pointer stays good this frame
    }
    return nullptr;
}

// An 800 pixel high screen gives 2, so a 320x50 banner covers 640x100 pixels; at 300 the ratio
// 0.75 is raised to 1.
float AdNetwork::density() { return std::max(1.0f, static_cast<float>(Screen::height()) / kDpPerScreenHeight); }

ScreenRect AdNetwork::bannerRect(const BannerView& banner) {
    const float d = density();
    ScreenRect r;
    r.w = static_cast<float>(banner.size().width) * d;
    r.h = static_cast<float>(banner.size().height) * d;
    r.x = std::floor((static_cast<float>(Screen::width()) - r.w) * 0.5f);
    r.y = banner.position() == AdPosition::Top ? 0.0f : static_cast<float>(Screen::height()) - r.h;
    return r;
}

void AdNetwork::update() {
    banners_.erase(std::remove_if(banners_.begin(), banners_.end(), [](const auto& w) { return w.expired(); }),
                   banners_.end());
    // While a full-screen view is pending or open, presses belong to it and not to the banner
    // beneath.
    if (fullScreen_.busy()) return;
    BannerView* top = topBanner();
    if (!top) return;
    const ScreenRect r = bannerRect(*top);
    const float height = static_cast<float>(Screen::height());
    const Input& in = Input::get();
    bool hit = false;
    // Input positions have their origin at the bottom left; the overlay's at the top left.
    if (in.mouseButtonDown(0)) hit = r.contains(in.mousePosition().x, height - in.mousePosition().y);
    for (const Touch& t : in.touches())
        if (t.phase == TouchPhase::Began && r.contains(t.position.x, height - t.position.y)) hit = true;
    if (hit) top->clicked();
}

}  // namespace gr
