// The game-over view: the run scene gives the HUD its game-over camera, which
// stays off through the run and comes on with the last hit, laying its shade
// over the main camera's look back at the wreck.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "hud/HudScene.h"

using namespace gr;
using namespace gr::test;

namespace {

bool listed(const Camera* c) {
    const auto& all = Camera::allCameras();
    return std::find(all.begin(), all.end(), c) != all.end();
}

// The first object below `root` drawn on that layer.
GameObject* onLayer(GameObject& root, int layer) {
    GameObject* found = nullptr;
    Engine::forEachIn(root, [&](GameObject& o) {
        if (!found && &o != &root && o.layer() == layer) found = &o;
    });
    return found;
}

}  // namespace

TEST(GameplayUIGameOverView, TheSceneGivesTheHudAGameOverCameraThatWaitsOffDuringTheRun) {
    HudScene s;
    ASSERT_TRUE(s.runUntilHudShown());
    Camera* gui = s.ui()->camGUI.get();
    ASSERT_NE(gui, nullptr) << "the run scene sets no game-over camera";
    EXPECT_FALSE(gui->gameObject().activeInHierarchy());
    EXPECT_FALSE(listed(gui));
    Camera* main = s.camera()->getComponent<Camera>();
    ASSERT_NE(main, nullptr);
    EXPECT_GT(gui->depth(), main->depth()) << "it draws over the main camera's picture";
    for (const ObjectRef& shot : s.car()->cameraShot) {
        Camera* c = shot.get() ? shot.get()->getComponent<Camera>() : nullptr;
        ASSERT_NE(c, nullptr);
        EXPECT_GT(gui->depth(), c->depth()) << "and over the death shots of the truck";
    }
}

TEST(GameplayUIGameOverView, TheLastHitSwitchesToTheGameOverViewAndItsShadeIsOnlyItsOwn) {
    HudScene s;
    ASSERT_TRUE(s.runUntilHudShown());
    Camera* gui = s.ui()->camGUI.get();
    ASSERT_NE(gui, nullptr);
    carscript* car = s.car();
    car->DecreasePlayerLife(0.5f);
    EXPECT_FALSE(gui->gameObject().activeInHierarchy()) << "a hit that leaves life changes no view";
    car->DecreasePlayerLife(0.5f);
    ASSERT_TRUE(carscript::isGameOver);
    EXPECT_TRUE(gui->gameObject().activeInHierarchy());
    EXPECT_TRUE(gui->isActiveAndEnabled());
    EXPECT_TRUE(listed(gui)) << "the game-over camera draws";
    EXPECT_EQ(gui->clearFlags(), CameraClear::DepthOnly) << "over the main camera's look back, not instead of it";

    Camera* main = s.camera()->getComponent<Camera>();
    GameObject* shade = onLayer(gui->gameObject(), 12);
    ASSERT_NE(shade, nullptr) << "the game-over view has a shade of its own";
    EXPECT_TRUE(shade->activeInHierarchy());
    EXPECT_TRUE(gui->seesLayer(shade->layer()));
    EXPECT_FALSE(main->seesLayer(shade->layer())) << "the main camera does not draw the shade a second time";

    s.runFor(2.5);  // the camera has turned and settled; the panel is up
    const glm::vec3 p = gui->worldToScreenPoint(shade->transform().position());
    EXPECT_GT(p.z, gui->nearClip()) << "the shade lies in front of the camera";
    const glm::vec4 r = gui->pixelRect();
    EXPECT_NEAR(p.x, r.x + r.z * 0.5f, 1.0f);
    EXPECT_NEAR(p.y, r.y + r.w * 0.5f, 1.0f);
    EXPECT_TRUE(s.ui()->goGameOverObjects.get()->activeSelf());
}
