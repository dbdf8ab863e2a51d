/*
 * Drives the single rewarded video through load, show and close. Loads are matched to answers by
 * serial, as only the newest request may change the state. The view's callbacks record each event
 * and then emit its signal; on close the reward comes before the closed signal.
 */
#include "platform/services/RewardedVideoService.h"

#include "platform/services/AdNetwork.h"
#include "platform/services/ServiceSettings.h"

namespace gr {

void RewardedVideoService::load(const AdRequest& request, const std::string& unitId) {
    if (state_ == State::Showing) {
        network_.notReady("rewarded", unitId);  // one video at a time: ask again once it has closed
        return;
    }
    unitId_ = unitId;
    state_ = State::Loading;
    const std::uint32_t serial = ++loadSerial_;
    AdNetwork::LoadDone done;
    // With loads 1 and 2 both pending, the serial is 2, so answer 1 finds itself unwanted and only
    // answer 2 is taken.
    done.waiting = [this, serial] { return loadSerial_ == serial && state_ == State::Loading; };
    done.deliver = [this](const AdOutcome& o) {
        state_ = o.loaded ? State::Loaded : State::Failed;
        if (o.loaded)
            onAdLoaded.emit();
        else
            onAdFailedToLoad.emit(o.message);
    };
    network_.requestLoad("rewarded", unitId_, ServiceSettings::kRewarded, request, std::move(done));
}

void RewardedVideoService::show() {
    if (state_ != State::Loaded) {
        network_.notReady("rewarded", unitId_);
        return;
    }
    const std::uint32_t serial = ++showSerial_;
    FullScreenDef def;
    def.kind = FullScreenKind::RewardedVideo;
    def.title = "Rewarded video";
    def.unit = unitId_;
    def.seconds = ServiceSettings::showSeconds();
    // The service lives as long as its network, and the network's queue and view go with it.
    def.opened = [this, serial] {
        network_.record("rewarded", "opened", unitId_);
        onAdOpening.emit();
        network_.post(0.0, [this, serial] {
            // A started event left over from an earlier show is dropped once another show has
            // raised the serial.
            if (showSerial_ != serial) return;
            network_.record("rewarded", "started", unitId_);
            onAdStarted.emit();
        });
    };
    def.closed = [this](bool watchedToEnd) {
        // Set before any signal goes out, so that a handler can call load() for the next video;
        // load() refuses while the state is Showing.
        state_ = State::Idle;
        if (watchedToEnd) {
            // The reward is read from the settings when the video ends, not when it was loaded or
            // shown.
            AdReward reward{ServiceSettings::text(ServiceSettings::kRewardType, "Reward"),
                            ServiceSettings::number(ServiceSettings::kRewardAmount, 100.0)};
            network_.record("rewarded", "rewarded", unitId_, reward.type + " " + AdNetwork::amountText(reward.amount));
            onAdRewarded.emit(reward);
        }
        network_.record("rewarded", "closed", unitId_, watchedToEnd ? "watched" : "closed early");
        onAdClosed.emit();
    };
    if (network_.presentFullScreen("rewarded", std::move(def))) state_ = State::Showing;
}

}  // namespace gr
