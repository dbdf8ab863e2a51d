// The shared rewarded video: its six events in order, the reward from the
// development settings only for a video watched to its end, and handlers
// bound to a component that are dropped with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/services/RewardedVideoService.h"
#include "platform/services/ServiceSettings.h"
#include "support/ServicesEnv.h"

using namespace gr;

namespace {

// Writes all six events into one list of strings, so a single comparison checks their order, their
// number and their arguments. The handlers keep a pointer to this object, so it must stay where it
// is for as long as the service may call them.
struct Recorded {
    std::vector<std::string> events;
    void attach(RewardedVideoService& v) {
        v.onAdLoaded.add([this] { events.push_back("loaded"); });
        v.onAdFailedToLoad.add([this](const std::string& m) { events.push_back("failed:" + m); });
        v.onAdOpening.add([this] { events.push_back("opening"); });
        v.onAdStarted.add([this] { events.push_back("started"); });
        // The amount is turned into text by the network's own helper, so 100 appears as "100" in
        // the expected strings.
        v.onAdRewarded.add([this](const AdReward& r) { events.push_back("rewarded:" + r.type + ":" + AdNetwork::amountText(r.amount)); });
        v.onAdClosed.add([this] { events.push_back("closed"); });
    }
};

// An empty component whose only use is to own a handler.
struct Listener : Component {};

}  // namespace

TEST(RewardedVideoServiceTest, WatchedToTheEndItRewardsThenCloses) {
    struct Case {
        const char* type;  // nullptr: not set
        int amount;        // < 0: not set
        const char* expected;
    };
    // The first row sets neither value and so pins the fallback, a reward of type "Reward" and
    // amount 100. The second sets both.
    const Case cases[] = {
        {nullptr, -1, "rewarded:Reward:100"},
        {"Coins", 5, "rewarded:Coins:5"},
    };
    for (const Case& c : cases) {
        // A fresh environment for each case keeps settings and handlers from leaking into the next
        // one.
        test::ServicesEnv env;
        env.settings.setFloat(ServiceSettings::kShowSeconds, 3.0f);
        if (c.type) env.settings.setString(ServiceSettings::kRewardType, c.type);
        if (c.amount >= 0) env.settings.setInt(ServiceSettings::kRewardAmount, c.amount);
        RewardedVideoService& v = env.services->ads().rewardedVideo();
        Recorded rec;
        rec.attach(v);
        v.load(AdRequest::defaults(), "unit-r");
        env.seconds(0.6);
        ASSERT_TRUE(v.isLoaded());
        v.show();
        env.frame();
        // Opening and started fall in different frames: the first frame after show() brings only
        // the opening, the next one the start.
        EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "opening"}));
        env.frame();
        EXPECT_EQ(rec.events.back(), "started");
        // Just past the 3 s set above, so the video has run to its end and the reward must come
        // before the closing.
        env.seconds(3.1);
        EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "opening", "started", c.expected, "closed"}));
        EXPECT_FALSE(v.isLoaded());  // the next video needs a new load
    }
}

TEST(RewardedVideoServiceTest, ClosedEarlyItGrantsNothing) {
    test::ServicesEnv env;
    RewardedVideoService& v = env.services->ads().rewardedVideo();
    Recorded rec;
    rec.attach(v);
    v.load(AdRequest::defaults(), "unit-r");
    env.seconds(0.6);
    v.show();
    // Late enough for the view to accept a click as a close, but before the video has ended.
    env.seconds(1.5);
    env.clickAt(5, 5);
    env.frame();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "opening", "started", "closed"}));
    // The event log is checked too, so a reward cannot be granted without the handlers hearing of
    // it.
    EXPECT_EQ(env.events("rewarded", "rewarded"), 0u);
}

TEST(RewardedVideoServiceTest, NotLoadedNothingIsShownAndAFailureSaysWhy) {
    test::ServicesEnv env;
    // The text after the colon becomes the message. The "failed:" in the expected event below is
    // added by Recorded, not taken from here.
    env.settings.setString(ServiceSettings::kRewarded, "failed:No video");
    RewardedVideoService& v = env.services->ads().rewardedVideo();
    Recorded rec;
    rec.attach(v);
    // Nothing has been loaded yet, so this is the first of the two not_ready events; the show()
    // after the failed load is the second.
    v.show();
    v.load(AdRequest::defaults(), "unit-r");
    env.seconds(0.6);
    v.show();
    env.frames(2);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"failed:No video"}));
    EXPECT_FALSE(env.services->fullScreen().busy());
    EXPECT_EQ(env.events("rewarded", "not_ready"), 2u);
}

TEST(RewardedVideoServiceTest, AHandlerBoundToAComponentGoesWithItsObject) {
    TypeRegistry::global().add<Listener>("ServicesTestListener");
    test::ServicesEnv env;
    RewardedVideoService& v = env.services->ads().rewardedVideo();
    int calls = 0;
    GameObject* o = env.engine.createObject("listener");
    Listener& l = o->addComponent<Listener>();
    // The component passed first is the owner of the handler: its lifetime decides how long the
    // handler stays.
    v.onAdLoaded.add(&l, [&] { ++calls; });
    v.load(AdRequest::defaults(), "unit-r");
    env.seconds(0.6);
    EXPECT_EQ(calls, 1);
    env.engine.destroy(o);
    // A frame passes after the destruction and before the next load, so the event fires with the
    // owner already gone.
    env.frame();
    v.load(AdRequest::defaults(), "unit-r");
    env.seconds(0.6);
    EXPECT_EQ(calls, 1);
    // The handler has been removed from the list, not merely skipped when the event fires.
    EXPECT_EQ(v.onAdLoaded.size(), 0u);
}
