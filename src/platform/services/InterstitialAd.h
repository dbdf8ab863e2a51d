#pragma once
// A full-screen interstitial of the first ad network, for one unit id. Load
// it, wait for its loaded event, show it once; a shown interstitial is spent
// and a new one is made for the next. Its events come in later frames, on the
// main thread.
//
//   auto ad = InterstitialAd::create("unit");
//   ad->onAdLoaded.add([] { ... });
//   ad->load(AdRequest::defaults());
//   ... if (ad->isLoaded()) ad->show();

#include <cstdint>
#include <memory>
#include <string>

#include "platform/services/AdRequest.h"
#include "platform/services/AdSignal.h"

namespace gr {

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    enum class State { Idle, Loading, Loaded, Failed, Showing, Shown };

    static std::shared_ptr<InterstitialAd> create(std::string unitId);

    AdSignal<> onAdLoaded;
    AdSignal<std::string> onAdFailedToLoad;  // the network's message
    AdSignal<> onAdOpening;
    AdSignal<> onAdClosed;

    // Asks for an ad; a load already under way is superseded.
    void load(const AdRequest& request);
    bool isLoaded() const { return state_ == State::Loaded; }
    // Shows a loaded ad full-screen; before it has loaded nothing is shown.
    void show();

    const std::string& unitId() const { return unitId_; }
    State state() const { return state_; }

    explicit InterstitialAd(std::string unitId) : unitId_(std::move(unitId)) {}

private:
    std::string unitId_;
    State state_ = State::Idle;
    std::uint32_t loadSerial_ = 0;  // an answer to an older load is ignored
};

}  // namespace gr
