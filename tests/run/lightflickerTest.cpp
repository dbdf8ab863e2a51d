// The thunderstorm of the storm power-up in the real Gameplay scene: dark
// between flashes, a 2 s flash every 4 s with thunder, daylight afterwards.
#include <gtest/gtest.h>

#include "platform/render/Light.h"
#include "run/lightflicker.h"
#include "support/GameplayScene.h"

using namespace gr;
using test::GameplayScene;

TEST(lightflicker, DarkBetweenTwoSecondFlashesEveryFourSecondsThenDaylight) {
    GameplayScene s;
    ASSERT_TRUE(s.loaded());
    GameObject* sun = s.find("Directional_light");
    Light* light = sun->getComponent<Light>();
    auto* flicker = sun->getComponent<lightflicker>();
    s.runUntil(5.0);
    EXPECT_FLOAT_EQ(light->intensity(), 0.82f);
    EXPECT_FALSE(flicker->enabled());
    s.pickUp(*s.track()->powerItemsPool, "power_strom");
    EXPECT_EQ(light->intensity(), 0.0f);  // dark at once
    double t0 = s.now();
    // Sample the flashes: the first starts 0.5 s after the flicker's first frame, the next 4 s later.
    std::vector<std::pair<double, double>> flashes;
    bool was = false;
    while (s.now() < t0 + 11.5) {
        s.frame();
        bool on = flicker->flashing();
        if (on && !was) flashes.push_back({s.now() - t0, 0.0});
        if (!on && was) flashes.back().second = s.now() - t0;
        if (!on) {
            EXPECT_EQ(light->intensity(), 0.0f) << s.now() - t0;
        }
        if (on) {
            EXPECT_GE(light->intensity(), 0.0f);
            EXPECT_LE(light->intensity(), 2.5f);
        }
        was = on;
    }
    ASSERT_EQ(flashes.size(), 3u);
    EXPECT_NEAR(flashes[0].first, 0.5 + GameplayScene::kFrame, 0.04);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(flashes[i].second - flashes[i].first, 2.0, 0.04) << i;
        if (i) {
            EXPECT_NEAR(flashes[i].first - flashes[i - 1].first, 4.0, 0.04) << i;
        }
    }
    s.runUntil(t0 + 12.2);  // the storm ends
    EXPECT_FALSE(flicker->enabled());
    EXPECT_FLOAT_EQ(light->intensity(), 0.82f);
    s.runUntil(t0 + 20.0);  // the repeating call goes on, ignored
    EXPECT_FLOAT_EQ(light->intensity(), 0.82f);
}
