// The second network: cache, show what is cached, and with nothing cached
// show nothing but cache for next time.
#include <gtest/gtest.h>

#include "platform/services/LocationAdNetwork.h"
#include "platform/services/ServiceSettings.h"
#include "support/ServicesEnv.h"

using namespace gr;

TEST(LocationAdNetworkTest, ACachedInterstitialShowsAndTheNextIsCachedAfterItCloses) {
    test::ServicesEnv env;
    // The ad shows for one second, so the 1.1 s further down surely outlasts it.
    env.settings.setFloat(ServiceSettings::kShowSeconds, 1.0f);
    LocationAdNetwork& n = env.services->locationAds();
    n.cacheInterstitial();
    // The answer to the request comes in a later frame, so nothing can be ready yet.
    EXPECT_FALSE(n.hasInterstitial());
    env.seconds(0.6);
    EXPECT_TRUE(n.hasInterstitial());
    n.showInterstitial();
    // Showing uses up the cached ad at once, even before the view opens in the next frame.
    EXPECT_FALSE(n.hasInterstitial());
    env.frame();
    EXPECT_EQ(env.services->fullScreen().view().kind, FullScreenKind::LocationInterstitial);
    EXPECT_EQ(env.services->fullScreen().view().unit, LocationAdNetwork::kDefaultLocation);
    env.seconds(1.1);
    EXPECT_FALSE(env.services->fullScreen().busy());
    EXPECT_EQ(env.events("location", "closed"), 1u);
    // No cache call is made here. Closing the view started the second load, which is why two load
    // events are counted below.
    env.seconds(0.6);
    EXPECT_TRUE(n.hasInterstitial());
    EXPECT_EQ(env.events("location", "load"), 2u);
}

TEST(LocationAdNetworkTest, NothingCachedShowsNothingAndStartsACache) {
    test::ServicesEnv env;
    LocationAdNetwork& n = env.services->locationAds();
    // With an empty cache this call only logs not_ready and starts a load; the 0.6 s below let
    // that load finish.
    n.showInterstitial();
    env.frames(2);
    EXPECT_FALSE(env.services->fullScreen().busy());
    EXPECT_EQ(env.events("location", "not_ready"), 1u);
    env.seconds(0.6);
    EXPECT_TRUE(n.hasInterstitial());
}

TEST(LocationAdNetworkTest, AFailedCacheCanBeAskedAgain) {
    test::ServicesEnv env;
    env.settings.setString(ServiceSettings::kLocation, "failed");
    LocationAdNetwork& n = env.services->locationAds();
    n.cacheInterstitial();
    // The second request falls while the first is still pending and is ignored, so a single failed
    // event is counted below.
    n.cacheInterstitial();  // one cache at a time
    env.seconds(0.6);
    EXPECT_FALSE(n.hasInterstitial());
    EXPECT_EQ(env.events("location", "failed"), 1u);
    env.settings.setString(ServiceSettings::kLocation, "loaded");
    // The failure must have cleared the pending state, or this request would be swallowed like the
    // second one above.
    n.cacheInterstitial();
    env.seconds(0.6);
    EXPECT_TRUE(n.hasInterstitial());
}

TEST(LocationAdNetworkTest, OffAndroidNothingIsCached) {
    test::ServicesEnv env;
    PlatformInfo::setKind(PlatformInfo::Kind::Desktop);
    LocationAdNetwork& n = env.services->locationAds();
    n.cacheInterstitial();
    env.seconds(0.6);
    EXPECT_FALSE(n.hasInterstitial());
    // This has to be an ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(env.services->events().events().empty());
    EXPECT_EQ(env.services->events().events().back().detail, AdNetwork::kOffAndroidMessage);
}
