// A full-screen ad lies over the game: a tap meant for it must not press the
// game's button under it, and the button works again once the ad has gone.
#include <gtest/gtest.h>

#include "../render/RenderTestScene.h"
#include "platform/core/GameObject.h"
#include "platform/input/ScriptTargets.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiSystem.h"

using namespace gr;

namespace {

// The clicks are static so that the test can read them without finding the component. They outlive
// the scene, which is why SetUp clears them.
struct CoverClickCatcher : Component {
    static inline std::vector<std::string> clicks;
    void btnClick(std::string name) { clicks.push_back(name); }
};

// The target and handler strings have to match the object's name and the method name registered in
// SetUp. The button's handler receives the name of the button's own object, here "btnPause".
const char* kScene = R"({"objects": [
  {"name": "scriptObject", "components": [{"type": "CoverClickCatcher"}]},
  {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
    {"name": "btnPause", "components": [
        {"type": "UiRect", "fields": {"size": [400, 200]}},
        {"type": "UiImage"},
        {"type": "UiButton", "fields": {"target": "scriptObject", "handler": "btnClick"}}]}]}]})";

class UiButtonCoveredTest : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The type registry is global and outlives each test, so the type and its method are added
        // once per process.
        static bool registered = false;
        if (!registered)
            TypeRegistry::global().add<CoverClickCatcher>("CoverClickCatcher").method("btnClick", &CoverClickCatcher::btnClick);
        registered = true;
        CoverClickCatcher::clicks.clear();
    }
    // The touch begins in one frame and ends in the next, so the UI sees both states. The point is
    // taken from the current screen size and falls on the 400 by 200 button.
    void tapCentre() {
        const glm::vec2 p{Screen::width() * 0.5f, Screen::height() * 0.5f};
        Input::get().feedTouch(1, p, true, false);
        frame();
        Input::get().feedTouch(1, p, false, true);
        frame();
    }
};

}  // namespace

TEST_F(UiButtonCoveredTest, ButtonsIgnorePressesWhileAFullScreenAdCoversTheGame) {
    load(kScene);
    // A local that refers to the engine, so it is destroyed at the end of the test body, before
    // the fixture is torn down.
    PlatformServices services(engine());
    frame();
    tapCentre();
    ASSERT_EQ(CoverClickCatcher::clicks, std::vector<std::string>{"btnPause"}) << "uncovered, the tap presses it";

    FullScreenDef ad;
    ad.seconds = FullScreenAd::kForever;
    ad.closableAfter = FullScreenAd::kForever;  // taps cannot close it: they reach the game or nothing
    ASSERT_TRUE(services.fullScreen().present(std::move(ad)));
    // Covering may take a few frames to begin. The limit of three keeps a failure from looping
    // forever, and the assertion after it reports one.
    for (int i = 0; i < 3 && !services.coversGame(); ++i) frame();
    ASSERT_TRUE(services.coversGame());
    tapCentre();
    UiButton* b = engine().find("btnPause")->getComponent<UiButton>();
    EXPECT_FALSE(b->canBePressed());
    EXPECT_FALSE(ScriptTargets::find("btnPause").has_value()) << "a script cannot tap through it either";
    // Still the one click from before the ad: the covered tap was neither delivered nor added.
    EXPECT_EQ(CoverClickCatcher::clicks.size(), 1u) << "the covered button was not pressed";

    services.fullScreen().close();
    // The uncovering also gets a few frames. The last tap then adds a second click, which shows
    // that the covered tap left no stuck press behind.
    for (int i = 0; i < 3; ++i) frame();
    ASSERT_FALSE(services.coversGame());
    tapCentre();
    EXPECT_EQ(CoverClickCatcher::clicks.size(), 2u) << "and it works again once the ad is gone";
}
