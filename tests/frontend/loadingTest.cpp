// The loading step: it loads the scene ToScene names, and says so when there is none.
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "frontend/loading.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"

using namespace gr;

// Runs one engine through both outcomes of the loading step: with an empty ToScene the engine
// stays on Splash and the log names the waiting object, and with a scene name it moves there.
TEST(loadingTest, LoadsTheSceneItNamesOrStaysAndSaysWhy) {
    registerAllComponents(TypeRegistry::global());
    Log::setQuiet(true);
    Log::clearRecent();
    Resources resources(Resources::defaultRoots());
    EngineDef def;
    def.resources = &resources;
    Engine engine(def);
    ASSERT_TRUE(engine.loadSceneNow("Splash"));

    loading::ToScene.clear();
    engine.createObject("loader")->addComponent<loading>();
    engine.runFrame(1.0 / 60.0);
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(engine.sceneName(), "Splash");
    EXPECT_TRUE(Log::contains("LOADING: [loader] no scene to load (ToScene is empty)"));

    // ToScene is shared by every loader, so a second object picks up the new name.
    loading::ToScene = "Start";
    engine.createObject("loader2")->addComponent<loading>();
    engine.runFrame(1.0 / 60.0);
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(engine.sceneName(), "Start");
    // Cleared again because the value would outlive this engine.
    loading::ToScene.clear();
}
