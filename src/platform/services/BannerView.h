#pragma once
// A banner of the first ad network: a strip of the standard size at the top
// or bottom of the window, over every scene, until it is hidden or let go.
// A click on it opens its landing page full-screen (opening), and coming back
// closes it (closed). Shown before it has loaded, it appears once it loads.
//
//   auto banner = BannerView::create("unit", AdSize::banner(), AdPosition::Bottom);
//   banner->load(AdRequest::defaults());
//   banner->show();

#include <cstdint>
#include <memory>
#include <string>

#include "platform/services/AdRequest.h"
#include "platform/services/AdSignal.h"
#include "platform/services/AdTypes.h"

namespace gr {

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    enum class State { Idle, Loading, Loaded, Failed };

    static std::shared_ptr<BannerView> create(std::string unitId, AdSize size, AdPosition position);

    AdSignal<> onAdLoaded;
    AdSignal<std::string> onAdFailedToLoad;
    AdSignal<> onAdOpening;
    AdSignal<> onAdClosed;

    void load(const AdRequest& request);
    void show();
    void hide();
    // On screen: asked to show and loaded.
    bool isShown() const { return wantShown_ && state_ == State::Loaded; }
    bool isLoaded() const { return state_ == State::Loaded; }

    const std::string& unitId() const { return unitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    State state() const { return state_; }

    // Called by the network when the player clicks the banner.
    void clicked();

    BannerView(std::string unitId, AdSize size, AdPosition position)
        : unitId_(std::move(unitId)), size_(size), position_(position) {}

private:
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    State state_ = State::Idle;
    bool wantShown_ = false;
    std::uint32_t loadSerial_ = 0;
};

}  // namespace gr
