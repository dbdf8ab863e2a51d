// The report's "services" section: what end-to-end tests read of the ad
// networks and game services.
#include <gtest/gtest.h>

#include "platform/core/ReportSections.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/BannerView.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/RegisterServices.h"
#include "support/ServicesEnv.h"

using namespace gr;
using nlohmann::json;

TEST(RegisterServicesTest, TheSectionListsTheEventsInOrderWithTheSignedInPlayer) {
    registerPlatformServices(TypeRegistry::global());
    test::ServicesEnv env;
    auto ad = InterstitialAd::create("unit-i");
    // The requests are made in a fixed order, interstitial, banner, sign-in, so that the event
    // list below can tell request order from answer order.
    ad->load(AdRequest::defaults());
    auto banner = BannerView::create("unit-b", AdSize::banner(), AdPosition::Bottom);
    banner->load(AdRequest::defaults());
    banner->show();
    env.services->games().authenticate(nullptr);
    // Long enough for both loads and the sign-in to be answered before the interstitial is shown.
    env.seconds(0.6);
    ad->show();
    // show() only asks; the view opens in the next frame, and that frame supplies the last event,
    // "interstitial opened".
    env.frame();

    json r = json::object();
    ReportSections::writeAll(env.engine, r);
    const json& s = r["services"];
    EXPECT_EQ(s["platform"], "Android");
    EXPECT_EQ(s["running"], true);
    EXPECT_EQ(s["signedIn"], true);
    EXPECT_EQ(s["user"]["userName"], "Player");
    // The whole object is compared, so an extra or missing key fails as well as a wrong value.
    EXPECT_EQ(s["fullScreen"], (json{{"open", true}, {"kind", "interstitial"}, {"unit", "unit-i"}}));
    EXPECT_EQ(s["banner"], (json{{"shown", true}, {"unit", "unit-b"}}));
    std::vector<std::string> seen;
    for (const json& e : s["events"]) seen.push_back(e["source"].get<std::string>() + " " + e["event"].get<std::string>());
    // Answers arrive by when they are due: the sign-in was asked for last but succeeds before
    // either ad has loaded. Showing the banner adds no event.
    EXPECT_EQ(seen, (std::vector<std::string>{"interstitial load", "banner load", "signin request", "signin success",
                                              "interstitial loaded", "banner loaded", "interstitial show",
                                              "interstitial opened"}));
}

TEST(RegisterServicesTest, WithoutServicesTheSectionSaysSo) {
    registerPlatformServices(TypeRegistry::global());
    // A bare engine without any services still gets the section, which then reports running as
    // false instead of being left out.
    Engine engine;
    json r = json::object();
    ReportSections::writeAll(engine, r);
    EXPECT_EQ(r["services"]["running"], false);
    EXPECT_EQ(r["services"]["platform"], "Desktop");
}
