#pragma once
// The first ad network: interstitials, banners and the shared rewarded video.
// Our own local network, written from what the game expects of one: loads are
// answered after a short delay in unscaled time, as the development settings
// decide (ServiceSettings); off Android every load fails, as there is no
// network to serve it. Full-screen ads go through the one FullScreenAd view;
// banners are drawn over every scene and open their landing page when clicked.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AdRequest.h"
#include "platform/services/AdTypes.h"
#include "platform/services/FullScreenAd.h"
#include "platform/services/RewardedVideoService.h"

namespace gr {

class BannerView;
class ServiceEventLog;
class ServiceQueue;

// A rectangle in overlay pixels, origin at the top left.
struct ScreenRect {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

class AdNetwork {
public:
    static constexpr float kDpPerScreenHeight = 400.0f;  // a landscape phone is about 400 dp high
    static constexpr const char* kOffAndroidMessage = "no ads off Android (run with --platform android)";

    AdNetwork(ServiceQueue& queue, FullScreenAd& fullScreen, ServiceEventLog& events);
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // The network of the running services; nullptr when none run.
    static AdNetwork* current();

    RewardedVideoService& rewardedVideo() { return rewarded_; }

    // The banner on screen (the last shown that is loaded and still held), or nullptr.
    BannerView* topBanner() const;
    // Where a banner is drawn: its size in dp at the screen's density, centred.
    static ScreenRect bannerRect(const BannerView& banner);
    static float density();

    // Each frame: drop banners nobody holds; a click or tap on the banner opens it.
    void update();

    // Used by the ad objects.
    // The answer to a load, in a later frame: waiting says whether the ad still
    // wants it (not let go, not loaded again since), deliver takes it.
    struct LoadDone {
        std::function<bool()> waiting;
        std::function<void(const AdOutcome&)> deliver;
    };
    void requestLoad(const char* source, const std::string& unit, const char* outcomeKey, const AdRequest& request,
                     LoadDone done);
    bool presentFullScreen(const char* source, FullScreenDef def);
    void notReady(const char* source, const std::string& unit);
    void addBanner(const std::shared_ptr<BannerView>& banner);
    void post(double delaySeconds, std::function<void()> fn);
    void record(const char* source, const char* event, const std::string& unit, const std::string& detail = {});
    static std::string amountText(double amount);

private:
    ServiceQueue& queue_;
    FullScreenAd& fullScreen_;
    ServiceEventLog& events_;
    RewardedVideoService rewarded_;
    std::vector<std::weak_ptr<BannerView>> banners_;  // in the order made: the last is on top
};

}  // namespace gr
