// The free-cash video: silent while it is open, and afterwards the sound the
// player chose, watched to the end or closed early; a muted player stays muted.
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "frontend/AdmobAds.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/RewardedVideoService.h"
#include "platform/services/ServiceSettings.h"
#include "support/ServicesEnv.h"

using namespace gr;

TEST(AdmobAdsTest, WhenTheVideoClosesTheVolumeIsThePlayersSoundSetting) {
    struct Case {
        int gameSound;     // < 0: never stored (a fresh install counts as sound on)
        bool closedEarly;  // a tap once it has been up a second, instead of watching it out
        float volume;
    };
    const Case cases[] = {
        {1, false, 1.0f}, {0, false, 0.0f}, {-1, false, 1.0f}, {0, true, 0.0f}, {1, true, 1.0f},
    };
    registerAllComponents(TypeRegistry::global());
    for (const Case& c : cases) {
        SCOPED_TRACE("GameSound " + std::to_string(c.gameSound) + (c.closedEarly ? ", closed early" : ", watched out"));
        test::ServicesEnv env;
        AudioSystem audio{env.engine, {.openDevice = false}};
        env.settings.setFloat(ServiceSettings::kLoadSeconds, 0.2f);
        env.settings.setFloat(ServiceSettings::kShowSeconds, 2.0f);
        if (c.gameSound >= 0) env.settings.setInt("GameSound", c.gameSound);
        audio.setMasterVolume(c.gameSound == 0 ? 0.0f : 1.0f);  // as the menu left it

        AdmobAds& ads = env.engine.createObject("AdmobAds")->addComponent<AdmobAds>();
        env.frame();  // the first frame takes the service and loads a video
        ASSERT_NE(ads.rewardBasedVideo, nullptr);
        env.seconds(0.3);
        ASSERT_TRUE(ads.rewardBasedVideo->isLoaded());

        ads.showVideoAd();
        env.frame();
        ASSERT_TRUE(Log::contains("Reward video Open"));
        EXPECT_EQ(audio.masterVolume(), 0.0f) << "silent while the video plays";
        if (c.closedEarly) {
            env.seconds(1.2);
            env.pressKey();
            env.frame();
        } else {
            env.seconds(2.1);
        }
        ASSERT_TRUE(Log::contains("Reward video close"));
        EXPECT_EQ(audio.masterVolume(), c.volume);
    }
}
