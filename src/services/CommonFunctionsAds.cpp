// CommonFunctions: banner and interstitial advertising. The first network
// shows a banner from the main menu on and an interstitial at game over when
// one is ready; otherwise the second network's interstitial stands in.
#include "data/CommonFunctions.h"

#include "data/StoredSettings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformInfo.h"
#include "platform/services/AdRequest.h"
#include "platform/services/BannerView.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/LocationAdNetwork.h"

namespace gr {

std::string CommonFunctions::AdMobBannerId = "gunroad-banner-bottom";
std::string CommonFunctions::AdMobInterstitialId = "gunroad-interstitial-turn";
std::string CommonFunctions::AdMobRewardId = "gunroad-rewarded-freecash";
std::shared_ptr<InterstitialAd> CommonFunctions::interstitial;
std::shared_ptr<BannerView> CommonFunctions::bannerView;

namespace {

// The listener's master volume; without a sound system (a bare engine) there is nothing to set.
void setMasterVolume(float volume) {
    if (AudioSystem* audio = AudioSystem::current())
        audio->setMasterVolume(volume);
    else
        Log::error("ADS: no sound system; master volume not set");
}

// The second network is asked for by role; with no services running it says so once a call.
LocationAdNetwork* secondNetwork() {
    LocationAdNetwork* n = LocationAdNetwork::current();
    if (!n) Log::error("ADS: no second ad network is running");
    return n;
}

}  // namespace

void CommonFunctions::initAds() {
    if (!PlatformInfo::isAndroid()) return;
    Log::info("Init Ads");
    LoadFullScreenAdFunction();
    showBannerAds();
    if (LocationAdNetwork* n = secondNetwork()) n->cacheInterstitial(LocationAdNetwork::kDefaultLocation);
}

void CommonFunctions::showTurnAds() {
    if (!PlatformInfo::isAndroid()) return;
    // No interstitial yet (the run was entered without the main menu) counts as none ready.
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        if (LocationAdNetwork* n = secondNetwork()) n->cacheInterstitial(LocationAdNetwork::kDefaultLocation);
    } else {
        LoadFullScreenAdFunction();
        if (LocationAdNetwork* n = secondNetwork()) n->showInterstitial(LocationAdNetwork::kDefaultLocation);
    }
}

void CommonFunctions::LoadFullScreenAdFunction() {
    Log::info("Load Full Screen ADS");
    interstitial = InterstitialAd::create(AdMobInterstitialId);
    interstitial->onAdLoaded.add(&HandleInterstitialLoaded);
    interstitial->onAdFailedToLoad.add(&HandleInterstitialFailedToLoad);
    interstitial->onAdOpening.add(&HandleInterstitialOpened);
    interstitial->onAdClosed.add(&HandleInterstitialClosed);
    interstitial->load(AdRequest::defaults());
}

void CommonFunctions::showBannerAds() {
    Log::info("Banner View");
    LoadBannerAdFunction();
}

void CommonFunctions::LoadBannerAdFunction() {
    Log::info("Banner ADS");
    // The banner it replaces is let go here and leaves the screen, so menu visits do not pile banners up.
    bannerView = BannerView::create(AdMobBannerId, AdSize::banner(), AdPosition::Bottom);
    bannerView->onAdLoaded.add(&HandleOnAdLoaded);
    bannerView->onAdFailedToLoad.add(&HandleOnAdFailedToLoad);
    bannerView->onAdOpening.add(&HandleOnAdOpened);
    bannerView->onAdClosed.add(&HandleOnAdClosed);
    bannerView->load(AdRequest::defaults());
    bannerView->show();
}

// Banner handlers

void CommonFunctions::HandleOnAdLoaded() {
    Log::info("HandleAdLoaded event received");
    Log::info("OnLoaded banner");
}

void CommonFunctions::HandleOnAdFailedToLoad(const std::string& message) {
    Log::info("HandleFailedToReceiveAd event received with message: " + message);
    Log::info("OnAdFailedToLoad banner ");
}

void CommonFunctions::HandleOnAdOpened() {
    Log::info("HandleAdOpened event received");
    Log::info("HandleOnAdOpened banner");
}

void CommonFunctions::HandleOnAdClosed() {
    Log::info("HandleAdClosed event received");
    Log::info("HandleOnAdClosed banner ");
}

// Interstitial handlers

void CommonFunctions::HandleInterstitialLoaded() { HandleOnAdLoaded(); }

void CommonFunctions::HandleInterstitialFailedToLoad(const std::string& message) { HandleOnAdFailedToLoad(message); }

void CommonFunctions::HandleInterstitialOpened() {
    setMasterVolume(0.0f);
    HandleOnAdOpened();
}

void CommonFunctions::HandleInterstitialClosed() {
    HandleOnAdClosed();
    RestoreMasterVolume();
    LoadFullScreenAdFunction();
}

void CommonFunctions::RestoreMasterVolume() {
    // Back to what the player chose, not to full: a player who switched sound off keeps it off.
    const bool soundOn = !StoredSettings::HasKey("GameSound") || StoredSettings::GetInt("GameSound") == 1;
    setMasterVolume(soundOn ? 1.0f : 0.0f);
}

}  // namespace gr
