// The loading overlay helper and the internet check.
#include <gtest/gtest.h>

#include "data/CommonFunctions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformInfo.h"

using namespace gr;

// Both objects start active, so the first call proves that a null second argument leaves "levels"
// alone, and the second call that passing it hides it.
TEST(CommonFunctionsHelpersTest, ShowLoadingShowsTheOverlayAndHidesTheOtherWhenGiven) {
    Log::setQuiet(true);
    Engine engine;
    GameObject* loading = engine.createObject("loading");
    GameObject* levels = engine.createObject("levels");
    loading->setActive(false);
    CommonFunctions::ShowLoading(loading, nullptr);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_TRUE(levels->activeSelf());
    // Hidden again, or the check after the second call would pass on the first call's result.
    loading->setActive(false);
    CommonFunctions::ShowLoading(loading, levels);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_FALSE(levels->activeSelf());
    // Emptied here so that the line looked for below can only come from the call with two nulls.
    Log::clearRecent();
    CommonFunctions::ShowLoading(nullptr, nullptr);  // a scene without its overlay: said, not a crash
    EXPECT_TRUE(Log::contains("ShowLoading: no loading overlay object given"));
    Log::setQuiet(false);
}

TEST(CommonFunctionsHelpersTest, InternetFollowsThePlatform) {
    PlatformInfo::setOffline(true);
    EXPECT_FALSE(CommonFunctions::CheckInternetConnection());
    // The flag is static state, so ending on false leaves later tests online.
    PlatformInfo::setOffline(false);
    EXPECT_TRUE(CommonFunctions::CheckInternetConnection());
}
