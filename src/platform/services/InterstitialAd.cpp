/*
 * Runs one interstitial through load, show and close, with state_ deciding what is allowed. load()
 * gives the network two callbacks: one tells whether the answer is still wanted, the other stores
 * the result and raises the matching signal. show() needs State::Loaded and passes the network a
 * view definition whose callbacks raise the opening and closing signals.
 */
#include "platform/services/InterstitialAd.h"

#include "platform/core/Log.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/ServiceSettings.h"

namespace gr {

// The ad must be owned by a shared_ptr: load() and show() both take a pointer to it from itself,
// and shared_from_this() throws on an ad that no shared_ptr owns.
std::shared_ptr<InterstitialAd> InterstitialAd::create(std::string unitId) {
    return std::make_shared<InterstitialAd>(std::move(unitId));
}

void InterstitialAd::load(const AdRequest& request) {
    AdNetwork* net = AdNetwork::current();
    if (!net) {
        Log::error("ADS: [interstitial " + unitId_ + "] no ad network is running; not loaded");
        return;
    }
    state_ = State::Loading;
    const std::uint32_t serial = ++loadSerial_;
    // Held weakly, so a pending load does not keep a dropped ad alive. With load 1 pending, a
    // second load() makes the serial 2, and the first answer is then no longer waited for.
    std::weak_ptr<InterstitialAd> self = weak_from_this();
    AdNetwork::LoadDone done;
    done.waiting = [self, serial] {
        auto ad = self.lock();
        return ad && ad->loadSerial_ == serial && ad->state_ == State::Loading;
    };
    done.deliver = [self](const AdOutcome& o) {
        auto ad = self.lock();
        ad->state_ = o.loaded ? State::Loaded : State::Failed;
        if (o.loaded)
            ad->onAdLoaded.emit();
        else
            ad->onAdFailedToLoad.emit(o.message);
    };
    net->requestLoad("interstitial", unitId_, ServiceSettings::kInterstitial, request, std::move(done));
}

void InterstitialAd::show() {
    AdNetwork* net = AdNetwork::current();
    if (!net) {
        Log::error("ADS: [interstitial " + unitId_ + "] no ad network is running; not shown");
        return;
    }
    if (state_ != State::Loaded) {
        net->notReady("interstitial", unitId_);
        return;
    }
    // The network holds a shown ad until it has closed, whoever else lets it go.
    std::shared_ptr<InterstitialAd> self = shared_from_this();
    FullScreenDef def;
    def.kind = FullScreenKind::Interstitial;
    def.title = "Advertisement";
    def.unit = unitId_;
    def.seconds = ServiceSettings::showSeconds();
    def.opened = [self] {
        if (AdNetwork* n = AdNetwork::current()) n->record("interstitial", "opened", self->unitId_);
        self->onAdOpening.emit();
    };
    def.closed = [self](bool) {
        self->state_ = State::Shown;
        if (AdNetwork* n = AdNetwork::current()) n->record("interstitial", "closed", self->unitId_);
        self->onAdClosed.emit();
    };
    // A refused view leaves the state at Loaded, so the same ad can be shown later.
    if (net->presentFullScreen("interstitial", std::move(def))) state_ = State::Showing;
}

}  // namespace gr
