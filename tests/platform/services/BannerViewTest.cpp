// Banners: on screen once loaded and shown, at the bottom centre in the
// standard size at the screen's density; a click opens the landing page, a
// press brings the player back; a banner let go leaves the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/BannerView.h"
#include "platform/services/ServiceSettings.h"
#include "support/ServicesEnv.h"

using namespace gr;

namespace {

// Checks a banner's life from load and show to click, failure and release. Each test builds a
// ServicesEnv, creates a banner, and moves time on by frames or seconds, because answers and
// screen changes arrive as the services run. What the banner reports is gathered in order as
// strings, while the ad network's topBanner tells which banner is on screen.
struct Recorded {
    std::vector<std::string> events;
    // The callbacks keep a pointer to this recorder, so it has to outlive the banner's last event;
    // the tests declare it before the banner. It is attached before load so that no answer is
    // missed.
    void attach(BannerView& b) {
        b.onAdLoaded.add([this] { events.push_back("loaded"); });
        b.onAdFailedToLoad.add([this](const std::string& m) { events.push_back("failed:" + m); });
        b.onAdOpening.add([this] { events.push_back("opening"); });
        b.onAdClosed.add([this] { events.push_back("closed"); });
    }
};

}  // namespace

TEST(BannerViewTest, ShownBeforeItLoadsItAppearsOnceLoaded) {
    test::ServicesEnv env;
    Recorded rec;
    auto b = BannerView::create("unit-b", AdSize::banner(), AdPosition::Bottom);
    rec.attach(*b);
    b->load(AdRequest::defaults());
    b->show();
    env.frame();
    // Loaded and shown have both been asked for, but one frame is too short for the answer, so
    // nothing is on screen yet.
    EXPECT_EQ(env.services->ads().topBanner(), nullptr);
    env.seconds(0.6);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded"}));
    EXPECT_EQ(env.services->ads().topBanner(), b.get());
    b->hide();
    EXPECT_EQ(env.services->ads().topBanner(), nullptr);
}

TEST(BannerViewTest, StandardSizeAtTheBottomCentreScaledByDensity) {
    struct Case {
        int w, h;
        ScreenRect expected;
    };
    // The size is 320 by 50 dp. At 720 high the scale is 1.8, giving 576 by 90, x = (1280 - 576) /
    // 2 = 352 and y = 720 - 90 = 630, counted from the top. At 300 high, 300 / 400 = 0.75 is
    // raised to 1, giving x = (800 - 320) / 2 = 240 and y = 250.
    const Case cases[] = {
        {1280, 720, {352.0f, 630.0f, 576.0f, 90.0f}},  // 720 / 400 = 1.8 px a dp
        {800, 300, {240.0f, 250.0f, 320.0f, 50.0f}},   // never below one pixel a dp
    };
    test::ServicesEnv env;
    auto b = BannerView::create("unit-b", AdSize::banner(), AdPosition::Bottom);
    for (const Case& c : cases) {
        Screen::setSize(c.w, c.h);
        ScreenRect r = AdNetwork::bannerRect(*b);
        EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.w;
        EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.w;
        EXPECT_FLOAT_EQ(r.w, c.expected.w) << c.w;
        EXPECT_FLOAT_EQ(r.h, c.expected.h) << c.w;
    }
    // The screen size is static and outlives this test, so the usual one is put back.
    Screen::setSize(1280, 720);
}

TEST(BannerViewTest, AClickOnItOpensTheLandingPageAndAPressClosesIt) {
    test::ServicesEnv env;
    Recorded rec;
    auto b = BannerView::create("unit-b", AdSize::banner(), AdPosition::Bottom);
    rec.attach(*b);
    b->load(AdRequest::defaults());
    b->show();
    env.seconds(0.6);
    env.clickAt(100, 100);  // far from the banner
    env.frame();
    EXPECT_FALSE(env.services->fullScreen().busy());
    ScreenRect r = AdNetwork::bannerRect(*b);
    env.clickAt(r.x + r.w / 2, r.y + r.h / 2);
    env.frame();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "opening"}));
    EXPECT_EQ(env.services->fullScreen().view().kind, FullScreenKind::BannerLanding);
    env.seconds(30.0);  // the landing page stays until the player comes back
    EXPECT_TRUE(env.services->fullScreen().isOpen());
    env.pressKey();
    env.frame();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST(BannerViewTest, AFailedBannerIsNeverOnScreen) {
    test::ServicesEnv env;
    // The text after the colon is the message handed to onAdFailedToLoad; the recorder adds its
    // own "failed:" in front of it.
    env.settings.setString(ServiceSettings::kBanner, "failed:Timeout");
    Recorded rec;
    auto b = BannerView::create("unit-b", AdSize::banner(), AdPosition::Bottom);
    rec.attach(*b);
    b->load(AdRequest::defaults());
    b->show();
    env.seconds(0.6);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"failed:Timeout"}));
    EXPECT_EQ(env.services->ads().topBanner(), nullptr);
}

TEST(BannerViewTest, TheNewestShownBannerIsOnTopAndALetGoOneLeaves) {
    test::ServicesEnv env;
    auto first = BannerView::create("first", AdSize::banner(), AdPosition::Bottom);
    first->load(AdRequest::defaults());
    first->show();
    env.seconds(0.6);
    auto second = BannerView::create("second", AdSize::banner(), AdPosition::Bottom);
    second->load(AdRequest::defaults());
    second->show();
    env.seconds(0.6);
    EXPECT_EQ(env.services->ads().topBanner(), second.get());
    // Drops the test's hold on the banner; after a frame the first one is on top again without a
    // new show.
    second.reset();
    env.frame();
    EXPECT_EQ(env.services->ads().topBanner(), first.get());
    first.reset();
    env.frame();
    EXPECT_EQ(env.services->ads().topBanner(), nullptr);
}
