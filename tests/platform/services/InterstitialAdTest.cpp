// The first network's interstitial: answers from the development settings in
// a later frame, a full-screen view that opens, runs its time or yields to a
// press, and a spent ad after it has been shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/InterstitialAd.h"
#include "platform/services/ServiceSettings.h"
#include "support/ServicesEnv.h"

using namespace gr;

namespace {

// Checks an interstitial from load to close, with the settings choosing how a load ends and how
// long the ad is shown. An ad goes from Idle through Loading to loaded, and show spends it: the
// view opens in the next frame, and the closed event follows a frame after the view has gone.
// Tests move time on with the environment's frames and seconds, and compare the recorded events
// with the expected order. The later tests cover the awkward moments: show too early, a second
// load, an ad released while pending or on screen, and a press that spans the closing limit.
struct Recorded {
    std::vector<std::string> events;
    void attach(InterstitialAd& ad) {
        ad.onAdLoaded.add([this] { events.push_back("loaded"); });
        ad.onAdFailedToLoad.add([this](const std::string& m) { events.push_back("failed:" + m); });
        ad.onAdOpening.add([this] { events.push_back("opening"); });
        ad.onAdClosed.add([this] { events.push_back("closed"); });
    }
};

// Loads an ad and waits 0.02 s past the default delay, so the answer has arrived on return. That
// answer may be a failure, since the settings and the platform decide it; the caller's rec already
// holds the event.
std::shared_ptr<InterstitialAd> loadedAd(test::ServicesEnv& env, Recorded& rec) {
    auto ad = InterstitialAd::create("unit-i");
    rec.attach(*ad);
    ad->load(AdRequest::defaults());
    env.seconds(ServiceSettings::kDefaultLoadSeconds + 0.02);
    return ad;
}

}  // namespace

TEST(InterstitialAdTest, LoadIsAnsweredAfterTheDelayNeverInsideLoad) {
    test::ServicesEnv env;
    Recorded rec;
    auto ad = InterstitialAd::create("unit-i");
    rec.attach(*ad);
    ad->load(AdRequest::defaults());
    EXPECT_TRUE(rec.events.empty());
    EXPECT_EQ(ad->state(), InterstitialAd::State::Loading);
    // Stops 0.05 s short of the delay; the 0.07 s that follow end 0.02 s beyond it, which brackets
    // the moment of the answer.
    env.seconds(ServiceSettings::kDefaultLoadSeconds - 0.05);
    EXPECT_TRUE(rec.events.empty());
    env.seconds(0.07);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded"}));
    EXPECT_TRUE(ad->isLoaded());
}

TEST(InterstitialAdTest, TheSettingDecidesHowTheLoadEnds) {
    struct Case {
        const char* value;  // nullptr: not set
        const char* expected;
        bool errorLine;
    };
    // A bare "failed" gets the message "No fill", while "failed:" with nothing after the colon
    // gives an empty message.
    const Case cases[] = {
        {nullptr, "loaded", false},
        {"loaded", "loaded", false},
        {"failed", "failed:No fill", false},
        {"failed:Network Error", "failed:Network Error", false},
        {"failed:", "failed:", false},
        {"lodaed", "loaded", true},  // a typo is said and the network works
    };
    for (const Case& c : cases) {
        test::ServicesEnv env;
        if (c.value) env.settings.setString(ServiceSettings::kInterstitial, c.value);
        Recorded rec;
        auto ad = loadedAd(env, rec);
        EXPECT_EQ(rec.events, (std::vector<std::string>{c.expected})) << (c.value ? c.value : "(unset)");
        // Compared with errorLine rather than expected true, so the line must also be absent for
        // the valid values.
        EXPECT_EQ(Log::contains("SERVICES: setting 'dev.ads.interstitial' = 'lodaed' is not loaded, failed or "
                                "failed:<message>; using loaded"),
                  c.errorLine);
    }
}

TEST(InterstitialAdTest, OffAndroidEveryLoadFails) {
    test::ServicesEnv env;
    PlatformInfo::setKind(PlatformInfo::Kind::Desktop);
    Recorded rec;
    auto ad = loadedAd(env, rec);
    EXPECT_EQ(rec.events, (std::vector<std::string>{std::string("failed:") + AdNetwork::kOffAndroidMessage}));
    // An ad whose load failed has nothing to show, so the view must stay free.
    ad->show();
    env.frames(2);
    EXPECT_FALSE(env.services->fullScreen().busy());
}

TEST(InterstitialAdTest, ShownItOpensNextFrameRunsItsTimeAndClosesAFrameLater) {
    test::ServicesEnv env;
    env.settings.setFloat(ServiceSettings::kShowSeconds, 2.0f);
    Recorded rec;
    auto ad = loadedAd(env, rec);
    // Forgets "loaded", so the lists below start with the showing.
    rec.events.clear();
    ad->show();
    EXPECT_FALSE(ad->isLoaded());  // spent
    EXPECT_TRUE(rec.events.empty());
    // Show spends the ad at once but opens nothing inside the call; the view and its event wait
    // for the next frame.
    EXPECT_FALSE(env.services->fullScreen().isOpen());
    env.frame();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"opening"}));
    EXPECT_TRUE(env.services->coversGame());
    EXPECT_EQ(env.services->fullScreen().view().kind, FullScreenKind::Interstitial);
    EXPECT_EQ(env.services->fullScreen().view().unit, "unit-i");
    // 1.95 s of the 2 s set above; the next 0.05 s completes them and the view goes.
    env.seconds(1.95);
    EXPECT_TRUE(env.services->fullScreen().isOpen());
    env.seconds(0.05);
    EXPECT_FALSE(env.services->fullScreen().isOpen());
    EXPECT_EQ(rec.events.size(), 1u);  // closed comes a frame after it went
    env.frame();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"opening", "closed"}));
    EXPECT_EQ(ad->state(), InterstitialAd::State::Shown);
    ad->show();  // a shown ad does not show again
    env.frames(2);
    EXPECT_FALSE(env.services->fullScreen().busy());
    EXPECT_EQ(env.events("interstitial", "not_ready"), 1u);
}

TEST(InterstitialAdTest, APressClosesItOnceItHasBeenUpASecond) {
    struct Case {
        double pressAfter;
        bool closes;
    };
    // The view must ignore presses during its first second: 0.5 s is inside it, 1.1 s is past it.
    for (const Case c : {Case{0.5, false}, Case{1.1, true}}) {
        test::ServicesEnv env;
        Recorded rec;
        auto ad = loadedAd(env, rec);
        ad->show();
        env.frame();
        env.seconds(c.pressAfter);
        env.clickAt(10, 10);
        EXPECT_EQ(env.services->fullScreen().isOpen(), !c.closes) << c.pressAfter;
        // At 0.5 s the key is refused like the click; at 1.1 s the click has already closed the
        // view and it must stay closed.
        env.pressKey();  // a key closes it too, when it may be closed
        EXPECT_EQ(env.services->fullScreen().isOpen(), !c.closes) << c.pressAfter;
    }
}

TEST(InterstitialAdTest, ShowBeforeItLoadedShowsNothing) {
    test::ServicesEnv env;
    auto ad = InterstitialAd::create("unit-i");
    ad->load(AdRequest::defaults());
    // Asked while the load is still pending. The request is dropped with a not_ready event, not
    // kept for when the ad arrives.
    ad->show();
    env.frames(3);
    EXPECT_FALSE(env.services->fullScreen().busy());
    EXPECT_EQ(env.events("interstitial", "not_ready"), 1u);
    EXPECT_TRUE(Log::contains("ADS: [interstitial unit-i] show asked before an ad loaded; nothing shown"));
}

TEST(InterstitialAdTest, AnAdLetGoOrLoadedAgainGetsNoStaleAnswer) {
    test::ServicesEnv env;
    Recorded rec;
    {
        // Released at the end of this block with its load unanswered. The recorder is still there,
        // so a late answer would show up in its events.
        auto gone = InterstitialAd::create("gone");
        rec.attach(*gone);
        gone->load(AdRequest::defaults());
    }
    auto ad = InterstitialAd::create("again");
    rec.attach(*ad);
    ad->load(AdRequest::defaults());
    // Still within the first load's delay, so the second load finds it pending.
    env.seconds(0.25);
    env.settings.setString(ServiceSettings::kInterstitial, "failed:second");
    ad->load(AdRequest::defaults());  // supersedes the first load
    // Long enough for the second load's answer. A stale one would add an entry, and the list must
    // hold exactly one.
    env.seconds(1.0);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"failed:second"}));
    EXPECT_EQ(env.events("interstitial", "loaded"), 0u);
}

TEST(InterstitialAdTest, TheNetworkHoldsAShownAdUntilItHasClosed) {
    test::ServicesEnv env;
    env.settings.setFloat(ServiceSettings::kShowSeconds, 1.0f);
    Recorded rec;
    auto ad = loadedAd(env, rec);
    ad->show();
    // The test gives up its own pointer before the view has even opened; the events still have to
    // reach the recorder.
    ad.reset();  // the game lets go of it while it is on screen
    // Covers the frame that opens the view, its 1 s on screen and the frame that reports it
    // closed.
    env.seconds(1.2);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST(InterstitialAdTest, WithoutServicesLoadIsRefusedWithALine) {
    // There is no ServicesEnv here, so the test quiets and clears the static log itself, and turns
    // quiet off again at the end.
    Log::setQuiet(true);
    Log::clearRecent();
    Engine engine;
    auto ad = InterstitialAd::create("lonely");
    ad->load(AdRequest::defaults());
    ad->show();
    EXPECT_TRUE(Log::contains("ADS: [interstitial lonely] no ad network is running; not loaded"));
    // Neither the refused load nor the show after it may move the ad out of Idle.
    EXPECT_EQ(ad->state(), InterstitialAd::State::Idle);
    Log::setQuiet(false);
}

TEST(InterstitialAdTest, APressHeldFromBeforeItCouldCloseDoesNotCloseItOnRelease) {
    test::ServicesEnv env;
    Recorded rec;
    auto ad = loadedAd(env, rec);
    ad->show();
    env.frame();
    // The button goes down at 0.9 s, before the view may be closed, and comes up at about 1.3 s,
    // after it may. A release counts only if its press also began late enough.
    env.seconds(0.9);
    glm::vec2 p{100.0f, 100.0f};
    Input::get().feedMouseButton(0, true, p);  // a finger already down on the game
    env.seconds(0.4);
    Input::get().feedMouseButton(0, false, p);
    env.frame();
    EXPECT_TRUE(env.services->fullScreen().isOpen());
    env.clickAt(100, 100);  // a new click closes it on its release
    EXPECT_FALSE(env.services->fullScreen().isOpen());
}
