#pragma once
// The first ad network's rewarded video: one shared service. Load a video for
// a unit id, show it when loaded; a video watched to its end grants the
// reward (type and amount from the network), one closed early grants nothing.
// A shown video is spent: the next needs a new load.
//
//   RewardedVideoService& video = AdNetwork::current()->rewardedVideo();
//   video.onAdRewarded.add(this, [this](const AdReward& r) { ... });  // dropped with this component
//   video.load(AdRequest::defaults(), unitId);

#include <cstdint>
#include <string>

#include "platform/services/AdRequest.h"
#include "platform/services/AdSignal.h"
#include "platform/services/AdTypes.h"

namespace gr {

class AdNetwork;

class RewardedVideoService {
public:
    enum class State { Idle, Loading, Loaded, Failed, Showing };

    explicit RewardedVideoService(AdNetwork& network) : network_(network) {}

    AdSignal<> onAdLoaded;
    AdSignal<std::string> onAdFailedToLoad;
    AdSignal<> onAdOpening;
    AdSignal<> onAdStarted;
    AdSignal<AdReward> onAdRewarded;
    AdSignal<> onAdClosed;

    void load(const AdRequest& request, const std::string& unitId);
    bool isLoaded() const { return state_ == State::Loaded; }
    void show();

    State state() const { return state_; }
    const std::string& unitId() const { return unitId_; }

private:
    AdNetwork& network_;
    State state_ = State::Idle;
    std::string unitId_;
    std::uint32_t loadSerial_ = 0;
    std::uint32_t showSerial_ = 0;
};

}  // namespace gr
