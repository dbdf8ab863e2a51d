/*
 * Offers a rewarded video and pays stored cash for watching it. The first frame takes the video
 * service from the current ad network, attaches the handlers and requests a video; the show
 * methods then work on that service. Payment happens in the reward handler alone, so closing a
 * video pays nothing by itself.
 */
#include "frontend/AdmobAds.h"

#include "data/CommonFunctions.h"
#include "data/StoredKeys.h"
#include "data/StoredSettings.h"
#include "frontend/TruckSelection.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/RewardedVideoService.h"

namespace gr {

void AdmobAds::registerType(TypeRegistry& registry) {
    registry.add<AdmobAds>("AdmobAds")
        .method("showVideoAd", &AdmobAds::showVideoAd)
        .method("LoadAdmobVideo", &AdmobAds::LoadAdmobVideo)
        .method("showAdmobRewardVideoAd", &AdmobAds::showAdmobRewardVideoAd);
}

void AdmobAds::onEnable() { _instance = this; }

void AdmobAds::onDestroy() {
    // Cleared only if it still points here, so a newer instance that has taken over stays
    // registered.
    if (_instance == this) _instance = nullptr;
}

void AdmobAds::onFirstFrame() {
    AdNetwork* network = AdNetwork::current();
    if (!network) {
        Log::error("ADS: [" + gameObject().path() + "] no ad network; the free cash is not offered");
        return;
    }
    rewardBasedVideo = &network->rewardedVideo();
    RewardedVideoService& v = *rewardBasedVideo;
    v.onAdLoaded.add(this, [] { Log::info("Reward video loaded"); });
    v.onAdFailedToLoad.add(this, [](const std::string&) { Log::info("Reward video failed"); });
    v.onAdOpening.add(this, [] {
        Log::info("Reward video Open");
        // Silences the game under the video; the close handler brings the volume back.
        if (AudioSystem* a = AudioSystem::current()) a->setMasterVolume(0.0f);
    });
    v.onAdStarted.add(this, [] { Log::info("Reward video started"); });
    v.onAdRewarded.add(this, [this](const AdReward& r) { HandleRewardBasedVideoRewarded(r); });
    v.onAdClosed.add(this, [] {
        Log::info("Reward video close");
        // Back to the player's sound setting, as after an interstitial: a muted player stays muted.
        CommonFunctions::RestoreMasterVolume();
        Log::info("isAdClosed");
    });
    // Comes last so that the handlers are attached before the load can report its result.
    LoadAdmobVideo();
}

void AdmobAds::LoadAdmobVideo() {
    if (rewardBasedVideo) rewardBasedVideo->load(AdmobrewardVideo, CommonFunctions::AdMobRewardId);
}

void AdmobAds::showVideoAd() {
    if (!rewardBasedVideo) return;
    if (rewardBasedVideo->isLoaded()) rewardBasedVideo->show();
    else LoadAdmobVideo();
}

void AdmobAds::showAdmobRewardVideoAd() {
    if (rewardBasedVideo) rewardBasedVideo->show();
}

void AdmobAds::HandleRewardBasedVideoRewarded(const AdReward& reward) {
    Log::info("Reward video reward");
    Log::info("Video = " + reward.type);
    // Other reward types are logged but pay nothing; the type must match exactly, including case.
    if (reward.type != "Reward") return;
    cash = kRewardCash;
    // The sum is held at the int maximum, and the cash is stored even when no truck selection
    // exists to be told.
    StoredSettings::AddInt(keys::totalcash, kRewardCash);
    if (TruckSelection* ts = TruckSelection::_instance) ts->takeStoredCash();
}

}  // namespace gr
