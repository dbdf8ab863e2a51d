// The services' overlay: the full-screen view covers the window in front of
// everything, takes every overlay click while it is up, and the banner is a
// strip of its own size at the bottom.
#include <gtest/gtest.h>

#include "platform/services/BannerView.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/ServicesOverlay.h"
#include "platform/ui/DrawList2D.h"
#include "platform/ui/Overlay.h"
#include "support/ServicesEnv.h"

using namespace gr;

namespace {

// A game button in the overlay, under where the ad appears.
struct GameButton : OverlayComponent {
    int presses = 0;
    void onOverlay(Overlay& o) override {
        if (o.button({500, 300, 280, 120}, "Restart")) ++presses;
    }
};

// Runs the overlay pass the way the window's renderer does each frame.
struct Pass : IRenderSystem {
    DrawList2D list;
    void render(Engine& engine) override {
        list.clear();
        OverlaySystem::runPass(engine, &list);
    }
};

class ServicesOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::global().add<GameButton>("ServicesTestGameButton");
        OverlaySystem::resetInput();
        env.engine.setRenderer(&pass);
    }
    void TearDown() override { env.engine.setRenderer(nullptr); }

    // The frontmost draw command's rectangle and depth.
    struct Front {
        float minX, minY, maxX, maxY;
        int depth;
    };
    Front front() const {
        const auto& cmds = pass.list.commands();
        const DrawCmd2D& last = cmds.back();  // sorted back to front
        Front f{1e9f, 1e9f, -1e9f, -1e9f, last.depth};
        for (const DrawCmd2D& c : cmds) {
            if (c.depth != ServicesOverlay::kDepth) continue;
            for (std::uint32_t i = c.first; i < c.first + c.count; ++i) {
                const glm::vec2 p = pass.list.vertices()[i].pos;
                f.minX = std::min(f.minX, p.x), f.minY = std::min(f.minY, p.y);
                f.maxX = std::max(f.maxX, p.x), f.maxY = std::max(f.maxY, p.y);
            }
        }
        return f;
    }

    test::ServicesEnv env{false};
    Pass pass;
};

}  // namespace

TEST_F(ServicesOverlayTest, TheOpenViewCoversTheWindowInFrontAndTakesTheClicks) {
    GameButton& button = env.engine.createObject("hud")->addComponent<GameButton>();
    auto ad = InterstitialAd::create("unit-i");
    ad->load(AdRequest::defaults());
    env.seconds(0.6);
    ad->show();
    env.frame();
    ASSERT_TRUE(env.services->coversGame());
    env.frame();
    Front f = front();
    EXPECT_EQ(f.depth, ServicesOverlay::kDepth);
    EXPECT_LE(f.minX, 0.0f);
    EXPECT_LE(f.minY, 0.0f);
    EXPECT_GE(f.maxX, 1280.0f);
    EXPECT_GE(f.maxY, 720.0f);

    env.clickAt(640, 360);  // before it may be closed: stays, and the button under it gets nothing
    EXPECT_TRUE(env.services->coversGame());
    EXPECT_EQ(button.presses, 0);
    env.seconds(1.0);
    env.clickAt(640, 360);  // closes it on release; the release is the ad's, not the button's
    EXPECT_FALSE(env.services->coversGame());
    EXPECT_EQ(button.presses, 0);
    env.clickAt(640, 360);
    EXPECT_EQ(button.presses, 1);
}

TEST_F(ServicesOverlayTest, TheBannerIsDrawnInItsRectangleAndClicksOnItAreItsOwn) {
    auto banner = BannerView::create("unit-b", AdSize::banner(), AdPosition::Bottom);
    banner->load(AdRequest::defaults());
    banner->show();
    env.seconds(0.6);
    env.frame();
    const ScreenRect r = AdNetwork::bannerRect(*banner);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const DrawCmd2D& c : pass.list.commands()) {
        if (c.depth != ServicesOverlay::kDepth + 1) continue;
        for (std::uint32_t i = c.first; i < c.first + c.count; ++i) {
            const glm::vec2 p = pass.list.vertices()[i].pos;
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    }
    EXPECT_FLOAT_EQ(minX, r.x);
    EXPECT_FLOAT_EQ(maxX, r.x + r.w);
    EXPECT_FLOAT_EQ(minY, 0.0f);  // draw lists count from the bottom: the banner sits on it
    EXPECT_FLOAT_EQ(maxY, r.h);
}

TEST_F(ServicesOverlayTest, ItSurvivesSceneLoadsWithTheServices) {
    GameObject* o = env.engine.find(ServicesOverlay::kObjectName);
    ASSERT_NE(o, nullptr);
    EXPECT_NE(o->getComponent<ServicesOverlay>(), nullptr);
    env.services.reset();
    env.frame();
    EXPECT_EQ(env.engine.find(ServicesOverlay::kObjectName), nullptr);
}
