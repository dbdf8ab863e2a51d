// The game's advertising: nothing off Android; the menu starts an
// interstitial, a banner and the second network; game over shows the ready
// interstitial or falls back to the second network and starts a new load;
// the handlers' lines, the mute while an interstitial is open, and the
// player's own sound setting afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CommonFunctions.h"
#include "platform/services/BannerView.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/ServiceSettings.h"
#include "platform/audio/AudioSystem.h"
#include "support/ServicesEnv.h"

using namespace gr;

namespace {

// Drives the ad functions of CommonFunctions against the services of ServicesEnv and an
// AudioSystem that opens no device. A test calls the entry points, lets time pass with
// env.seconds() or env.frame(), and judges the result by the log lines, the services' event list,
// the master volume and the two ad objects. Those two are shared by the whole program and would
// carry over from one test to the next, so they are reset before and after each. The tests wait
// 0.6 s wherever a load has to be answered.
class CommonFunctionsAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CommonFunctions::interstitial.reset();
        CommonFunctions::bannerView.reset();
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the ads are let go while
        // the services still exist.
        CommonFunctions::interstitial.reset();
        CommonFunctions::bannerView.reset();
    }
    float volume() const { return audio.masterVolume(); }
    // Returns the whole recent log in order, so comparing it with a list also proves that nothing
    // else was logged.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const LogEntry& e : Log::recent()) out.push_back(e.text);
        return out;
    }
    test::ServicesEnv env;
    // Declared after env because it is built on env.engine; members are destroyed in reverse
    // order, so it also goes first.
    AudioSystem audio{env.engine, {.openDevice = false}};
};

}  // namespace

TEST_F(CommonFunctionsAdsTest, OffAndroidNothingIsLoadedShownOrLogged) {
    PlatformInfo::setKind(PlatformInfo::Kind::Desktop);
    CommonFunctions::initAds();
    CommonFunctions::showTurnAds();
    // Ten times the wait the other tests give a load, so a late answer would show up as well.
    env.seconds(6.0);
    EXPECT_TRUE(lines().empty());
    EXPECT_TRUE(env.services->events().events().empty());
    EXPECT_EQ(CommonFunctions::interstitial, nullptr);
    EXPECT_EQ(CommonFunctions::bannerView, nullptr);
    EXPECT_FALSE(env.services->fullScreen().busy());
}

TEST_F(CommonFunctionsAdsTest, InitAdsLoadsAnInterstitialShowsABannerAndPrimesTheSecondNetwork) {
    CommonFunctions::initAds();
    // No time has passed yet, so these lines come from the call itself; the answers to the loads
    // follow later.
    EXPECT_EQ(lines(), (std::vector<std::string>{"Init Ads", "Load Full Screen ADS", "Banner View", "Banner ADS"}));
    ASSERT_NE(CommonFunctions::interstitial, nullptr);
    ASSERT_NE(CommonFunctions::bannerView, nullptr);
    EXPECT_EQ(CommonFunctions::interstitial->unitId(), CommonFunctions::AdMobInterstitialId);
    EXPECT_EQ(CommonFunctions::bannerView->unitId(), CommonFunctions::AdMobBannerId);
    EXPECT_EQ(CommonFunctions::bannerView->position(), AdPosition::Bottom);
    EXPECT_EQ(CommonFunctions::bannerView->size().width, 320);
    EXPECT_EQ(CommonFunctions::bannerView->size().height, 50);
    env.seconds(0.6);
    EXPECT_TRUE(CommonFunctions::interstitial->isLoaded());
    EXPECT_EQ(env.services->ads().topBanner(), CommonFunctions::bannerView.get());
    EXPECT_TRUE(env.services->locationAds().hasInterstitial());
    // Both loads answered with the same two lines each.
    EXPECT_EQ(Log::count("HandleAdLoaded event received"), 2u);
    EXPECT_EQ(Log::count("OnLoaded banner"), 2u);
}

TEST_F(CommonFunctionsAdsTest, GameOverWithNoInterstitialReadyAsksTheSecondNetworkAndLoadsANewOne) {
    // The interstitial's load will be answered with a failure, and the text after the colon is the
    // message it carries.
    env.settings.setString(ServiceSettings::kInterstitial, "failed:No fill");
    CommonFunctions::initAds();
    env.seconds(0.6);
    ASSERT_FALSE(CommonFunctions::interstitial->isLoaded());
    // Holding the old ad keeps it alive, so a new one cannot be given the same address and the
    // comparison below is reliable.
    auto failed = CommonFunctions::interstitial;
    // With events and log emptied, the counts below belong to showTurnAds alone.
    env.services->events().clear();
    Log::clearRecent();

    CommonFunctions::showTurnAds();
    EXPECT_EQ(lines(), (std::vector<std::string>{"Load Full Screen ADS"}));
    EXPECT_NE(CommonFunctions::interstitial, failed);  // a new first-network load started
    EXPECT_EQ(CommonFunctions::interstitial->state(), InterstitialAd::State::Loading);
    EXPECT_EQ(env.events("interstitial", "load"), 1u);
    EXPECT_EQ(env.events("location", "show"), 1u);
    // The second network's ad is looked for on screen one frame after it was asked for.
    env.frame();
    EXPECT_EQ(env.services->fullScreen().view().kind, FullScreenKind::LocationInterstitial);
    EXPECT_EQ(volume(), 1.0f);  // the second network's ad has no handlers of ours
}

TEST_F(CommonFunctionsAdsTest, GameOverWithNoInterstitialEverMadeStillFallsBack) {
    // The ad pointer is still null from SetUp, and the second network has nothing cached because
    // initAds has not run, so its show is answered with not_ready.
    CommonFunctions::showTurnAds();  // the run was entered without the main menu
    ASSERT_NE(CommonFunctions::interstitial, nullptr);
    EXPECT_EQ(env.events("location", "not_ready"), 1u);
    env.seconds(0.6);
    EXPECT_TRUE(CommonFunctions::interstitial->isLoaded());
    EXPECT_TRUE(env.services->locationAds().hasInterstitial());  // cached for next time
}

TEST_F(CommonFunctionsAdsTest, GameOverWithAReadyInterstitialShowsItMutesAndLoadsTheNextWhenClosed) {
    // The ad closes by itself after 2 s, so the wait of 2.05 s further down ends just after that.
    env.settings.setFloat(ServiceSettings::kShowSeconds, 2.0f);
    CommonFunctions::initAds();
    env.seconds(0.6);
    auto shown = CommonFunctions::interstitial;
    ASSERT_TRUE(shown->isLoaded());
    env.services->events().clear();
    Log::clearRecent();

    CommonFunctions::showTurnAds();
    EXPECT_EQ(env.events("interstitial", "show"), 1u);
    EXPECT_EQ(env.events("location", "load"), 0u);  // still cached from the menu: nothing new to cache
    env.frame();
    // The mute comes with the opened event, which is seen in the frame after the show and not in
    // the call.
    EXPECT_EQ(volume(), 0.0f);
    EXPECT_EQ(lines(), (std::vector<std::string>{"HandleAdOpened event received", "HandleOnAdOpened banner"}));
    Log::clearRecent();
    env.seconds(2.05);
    // The load line comes after the two closed lines: closing the ad is what starts the next load.
    EXPECT_EQ(lines(), (std::vector<std::string>{"HandleAdClosed event received", "HandleOnAdClosed banner ",
                                                 "Load Full Screen ADS"}));
    EXPECT_EQ(volume(), 1.0f);
    EXPECT_NE(CommonFunctions::interstitial, shown);
    env.seconds(0.6);
    EXPECT_TRUE(CommonFunctions::interstitial->isLoaded());
}

TEST_F(CommonFunctionsAdsTest, AfterTheInterstitialTheVolumeIsThePlayersSoundSetting) {
    struct Case {
        int gameSound;  // < 0: not stored
        float volume;
    };
    // A stored 1 gives full volume and a stored 0 silence; with nothing stored the sound counts as
    // on.
    for (const Case c : {Case{1, 1.0f}, Case{0, 0.0f}, Case{-1, 1.0f}}) {
        // Settings last across the loop, so the key is deleted first; otherwise the last case
        // would still find the 0 of the case before it.
        env.settings.deleteKey("GameSound");
        if (c.gameSound >= 0) env.settings.setInt("GameSound", c.gameSound);
        // Starts from the volume that fits the setting. With a stored 0 the sound is off from
        // beginning to end, so a close that simply went back to full volume would fail that case.
        audio.setMasterVolume(c.gameSound == 0 ? 0.0f : 1.0f);
        CommonFunctions::LoadFullScreenAdFunction();
        env.seconds(0.6);
        CommonFunctions::showTurnAds();
        env.frame();
        EXPECT_EQ(volume(), 0.0f);
        env.pressKey();  // the player closes it after a second
        env.seconds(1.2);
        env.pressKey();
        env.frame();
        EXPECT_EQ(volume(), c.volume) << "GameSound " << c.gameSound;
    }
}

TEST_F(CommonFunctionsAdsTest, AFailedLoadLogsTheNetworksMessage) {
    env.settings.setString(ServiceSettings::kBanner, "failed:Network Error");
    env.settings.setString(ServiceSettings::kInterstitial, "failed:Internal error");
    CommonFunctions::initAds();
    // Drops the lines of initAds itself, leaving the answers to the two loads.
    Log::clearRecent();
    env.seconds(0.6);
    EXPECT_EQ(Log::count("HandleFailedToReceiveAd event received with message: Internal error"), 1u);
    EXPECT_EQ(Log::count("HandleFailedToReceiveAd event received with message: Network Error"), 1u);
    // The interstitial and the banner both log this line, hence two.
    EXPECT_EQ(Log::count("OnAdFailedToLoad banner "), 2u);
    EXPECT_EQ(env.services->ads().topBanner(), nullptr);
    env.seconds(5.0);
    // The events were not cleared, so this one load is the one from initAds.
    EXPECT_EQ(env.events("interstitial", "load"), 1u);  // no retry of its own
}

TEST_F(CommonFunctionsAdsTest, EveryMenuVisitReplacesTheBanner) {
    CommonFunctions::initAds();
    env.seconds(0.6);
    // A weak pointer does not keep the banner alive, so its expiry proves that the last owner has
    // let go. An ordinary shared copy here would itself hold the old banner.
    std::weak_ptr<BannerView> first = CommonFunctions::bannerView;
    CommonFunctions::initAds();
    env.seconds(0.6);
    EXPECT_TRUE(first.expired());  // let go, so banners do not pile up off screen
    EXPECT_EQ(env.services->ads().topBanner(), CommonFunctions::bannerView.get());
}

TEST_F(CommonFunctionsAdsTest, ABannerClickLogsItsOpenedAndClosedLines) {
    // Starts the banner alone, so the opened and closed lines below can only be the banner's.
    CommonFunctions::showBannerAds();
    env.seconds(0.6);
    ScreenRect r = AdNetwork::bannerRect(*CommonFunctions::bannerView);
    Log::clearRecent();
    // Five pixels in from the corner of the rectangle, to land inside the banner and not on its
    // edge.
    env.clickAt(r.x + 5, r.y + 5);
    env.frame();
    // The key press closes the page that the click opened, which brings the closed lines.
    env.pressKey();
    env.frame();
    EXPECT_EQ(lines(), (std::vector<std::string>{"HandleAdOpened event received", "HandleOnAdOpened banner",
                                                 "HandleAdClosed event received", "HandleOnAdClosed banner "}));
    EXPECT_EQ(volume(), 1.0f);  // the banner's page does not mute
}
