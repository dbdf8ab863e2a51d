/*
 * Moves a banner through loading, showing and clicking, with the ad network doing the timing and
 * the drawing order. Being shown needs both the wish to show and a loaded state, so load and show
 * may come in either order. Loading again takes a visible banner off the screen until the new
 * answer arrives.
 */
#include "platform/services/BannerView.h"

#include "platform/core/Log.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/ServiceSettings.h"

namespace gr {

std::shared_ptr<BannerView> BannerView::create(std::string unitId, AdSize size, AdPosition position) {
    auto banner = std::make_shared<BannerView>(std::move(unitId), size, position);
    if (AdNetwork* net = AdNetwork::current()) net->addBanner(banner);
    return banner;
}

void BannerView::load(const AdRequest& request) {
    AdNetwork* net = AdNetwork::current();
    if (!net) {
        Log::error("ADS: [banner " + unitId_ + "] no ad network is running; not loaded");
        return;
    }
    net->addBanner(shared_from_this());  // made before the network was: it is drawn from now on
    state_ = State::Loading;
    // Marks this load as the latest: if load runs twice, the first answer carries 1, finds 2 and
    // is dropped.
    const std::uint32_t serial = ++loadSerial_;
    std::weak_ptr<BannerView> self = weak_from_this();
    AdNetwork::LoadDone done;
    done.waiting = [self, serial] {
        auto b = self.lock();
        return b && b->loadSerial_ == serial && b->state_ == State::Loading;
    };
    done.deliver = [self](const AdOutcome& o) {
        // Relies on waiting having just returned true. The lock also keeps the banner alive if a
        // handler lets go of the last outside reference.
        auto b = self.lock();
        b->state_ = o.loaded ? State::Loaded : State::Failed;
        if (o.loaded)
            b->onAdLoaded.emit();
        else
            b->onAdFailedToLoad.emit(o.message);
    };
    net->requestLoad("banner", unitId_, ServiceSettings::kBanner, request, std::move(done));
}

void BannerView::show() { wantShown_ = true; }

void BannerView::hide() { wantShown_ = false; }

void BannerView::clicked() {
    AdNetwork* net = AdNetwork::current();
    if (!net || !isShown()) return;
    // Both callbacks hold the banner strongly, so it outlives its landing page and can still
    // report the closing even if the game has dropped it.
    std::shared_ptr<BannerView> self = shared_from_this();
    FullScreenDef def;
    def.kind = FullScreenKind::BannerLanding;
    def.title = "Advertiser's page";
    def.unit = unitId_;
    def.seconds = FullScreenAd::kForever;  // the player comes back when they choose
    def.closableAfter = 0.0;
    def.opened = [self] {
        if (AdNetwork* n = AdNetwork::current()) n->record("banner", "opened", self->unitId_);
        self->onAdOpening.emit();
    };
    def.closed = [self](bool) {
        if (AdNetwork* n = AdNetwork::current()) n->record("banner", "closed", self->unitId_);
        self->onAdClosed.emit();
    };
    net->presentFullScreen("banner", std::move(def));
}

}  // namespace gr
