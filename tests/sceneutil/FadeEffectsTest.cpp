// The screen fade: its singleton, its opacity over the overlay passes, the
// picture it draws and the end of a fade.
#include <gtest/gtest.h>

#include <any>

#include "animation/AnimationFixture.h"
#include "platform/ui/DrawList2D.h"
#include "platform/ui/Overlay.h"
#include "platform/window/Screen.h"
#include "sceneutil/FadeEffects.h"

using namespace gr;
using gr::testing::AnimationFixture;

namespace {

// The overlay passes of a frame, as the renderer runs them; a frame may have several.
struct OverlayPasses : IRenderSystem {
    // The fade advances once per pass, so 2 here makes it run twice as fast.
    int perFrame = 1;
    // Where the passes draw; null when a test looks only at the fade's state. The list belongs to
    // the test.
    DrawList2D* out = nullptr;
    void render(Engine& engine) override {
        for (int i = 0; i < perFrame; ++i) {
            // Emptied before each pass, so that after a frame the list holds the last pass alone.
            if (out) out->clear();
            OverlaySystem::runPass(engine, out);
        }
    }
};

// Makes passes the engine's renderer for the length of each test, so that every frame() also runs
// the overlay passes that move the fade on, and collects in finishedBy the fades that report their
// end.
class FadeEffectsTest : public AnimationFixture {
protected:
    void SetUp() override {
        AnimationFixture::SetUp();
        Screen::setSize(1280, 720);
        OverlaySystem::resetInput();
        engine->setRenderer(&passes);
    }
    void TearDown() override {
        // Taken off before the base class tears down, so the engine is not left with a pointer to
        // a member of this fixture.
        engine->setRenderer(nullptr);
        AnimationFixture::TearDown();
    }
    // A fade in the scene, past its first frame (which clears the screen and ends at once).
    FadeEffects& fade(float speed) {
        FadeEffects& f = object("FadeEffects")->addComponent<FadeEffects>();
        f.FadeSpeed = speed;
        // Attached before the first frame, so the end of the opening fade-in is recorded too:
        // finishedBy holds one entry when this helper returns, and tests that count later ends
        // clear it first.
        f.EffectFinished += EventDispatcher::MakeListener([this](EventDispatcher::Parameters p) {
            ASSERT_EQ(p.size(), 1u);
            finishedBy.push_back(std::any_cast<FadeEffects*>(p[0]));
        });
        frame(1.0 / 60.0);
        return f;
    }

    OverlayPasses passes;
    std::vector<FadeEffects*> finishedBy;
};

}  // namespace

TEST_F(FadeEffectsTest, InstanceSaysWhenTheSceneHasNoFadeAndLooksAgainNextTime) {
    EXPECT_EQ(FadeEffects::Instance(), nullptr);
    EXPECT_TRUE(Log::contains("Could not locate an FadeEffects object. You have to have exactly one FadeEffects in the scene."));
    FadeEffects& f = object("fx")->addComponent<FadeEffects>();
    EXPECT_EQ(FadeEffects::Instance(), &f);
    f.setEnabled(false);
    EXPECT_EQ(FadeEffects::Instance(), &f) << "a fade that has ended is still the scene's fade";
}

TEST_F(FadeEffectsTest, TheSceneStartsClearWithAFadeInThatEndsAtOnce) {
    FadeEffects& f = fade(1.0f);
    ASSERT_TRUE(f.FadeOutTexture) << "a white picture is made when the scene gives none";
    EXPECT_EQ(f.FadeOutTexture->pixel(0, 0), glm::vec4(1.0f));
    EXPECT_EQ(f.Alpha, 0.0f);
    // The direction stays at that of a fade-in after the fade has ended.
    EXPECT_EQ(f.FadeDir, -1.0f);
    EXPECT_FALSE(f.enabled());
    EXPECT_EQ(finishedBy, (std::vector<FadeEffects*>{&f}));
}

TEST_F(FadeEffectsTest, FadeOutAtSpeedOneReachesBlackAfterHalfASecondThenEnds) {
    FadeEffects& f = fade(1.0f);
    finishedBy.clear();
    f.FadeOut();
    EXPECT_EQ(f.Alpha, 0.5f) << "it darkens from half black";
    EXPECT_TRUE(f.enabled());
    // Alpha grows by FadeSpeed times the frame time, so seven steps of 0.0625 add 0.4375 to the
    // 0.5 it starts from and give 0.9375; the eighth reaches 1 and ends the fade. As 0.0625 is
    // 1/16, binary floats add it without rounding.
    frames(7, 0.0625);
    EXPECT_FLOAT_EQ(f.Alpha, 0.9375f);
    EXPECT_TRUE(finishedBy.empty());
    frame(0.0625);  // 0.5 s
    EXPECT_EQ(f.Alpha, 1.0f);
    EXPECT_FALSE(f.enabled());
    EXPECT_EQ(finishedBy, (std::vector<FadeEffects*>{&f}));
    frames(3, 0.0625);
    EXPECT_EQ(finishedBy.size(), 1u) << "switched off, it stays black and quiet";
    EXPECT_EQ(f.Alpha, 1.0f);

    // At 60 frames a second the half second is 30 frames (31 when the sum of
    // the frame times falls a hair short of it).
    f.FadeOut();
    int n = 0;
    // The limit of 40 stops the loop if the fade does not end, so the upper bound below fails
    // instead of the test hanging.
    while (f.enabled() && n < 40) {
        frame(1.0 / 60.0);
        ++n;
    }
    EXPECT_GE(n, 30);
    EXPECT_LE(n, 31);
    EXPECT_EQ(finishedBy.size(), 2u);
}

TEST_F(FadeEffectsTest, EveryOverlayPassAdvancesTheFade) {
    FadeEffects& f = fade(1.0f);
    passes.perFrame = 2;
    f.FadeOut();
    // Four frames of two passes are eight steps of 0.0625, the 0.5 that is needed to go from half
    // black to black.
    frames(4, 0.0625);
    EXPECT_EQ(f.Alpha, 1.0f) << "two passes a frame: black in half the frames";
    EXPECT_FALSE(f.enabled());
}

TEST_F(FadeEffectsTest, FadeInClearsAtTheNextPassAndFadeOutDarkensAgain) {
    FadeEffects& f = fade(0.5f);
    f.FadeOut();
    frames(4, 0.1);
    // 0.5 plus four steps of 0.1 s at speed 0.5, which add 0.05 each.
    EXPECT_NEAR(f.Alpha, 0.7f, 1e-5f);
    finishedBy.clear();
    f.FadeIn();
    // A gradual way back would take only 0.05 off in this frame; the fade-in goes from 0.7 to 0 in
    // one pass instead.
    frame(0.1);
    EXPECT_EQ(f.Alpha, 0.0f);
    EXPECT_FALSE(f.enabled());
    EXPECT_EQ(finishedBy.size(), 1u);
}

TEST_F(FadeEffectsTest, ItDrawsItsPictureBlackInFrontOfEverythingOverTwiceTheScreenWidth) {
    FadeEffects& f = fade(1.0f);
    DrawList2D list;
    // The list lives only as long as the test body; TearDown takes the renderer off, so the
    // pointer is not used after that.
    passes.out = &list;
    f.FadeOut();
    frame(0.1);
    ASSERT_EQ(list.commands().size(), 1u);
    const DrawCmd2D& cmd = list.commands()[0];
    EXPECT_EQ(cmd.depth, FadeEffects::kOverlayDepth);
    EXPECT_EQ(cmd.texture, f.FadeOutTexture.get());
    // The bounds start inside out, so the first vertex replaces all four.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (std::uint32_t i = cmd.first; i < cmd.first + cmd.count; ++i) {
        const Vertex2D& v = list.vertices()[i];
        x0 = std::min(x0, v.pos.x), x1 = std::max(x1, v.pos.x);
        y0 = std::min(y0, v.pos.y), y1 = std::max(y1, v.pos.y);
        EXPECT_EQ(v.color, glm::vec4(0, 0, 0, f.Alpha));
    }
    // The picture runs from -1280 to 1280, so its right half is what covers the screen.
    EXPECT_FLOAT_EQ(x0, -1280.0f);
    EXPECT_FLOAT_EQ(x1, 1280.0f);
    EXPECT_FLOAT_EQ(y0, 0.0f);
    EXPECT_FLOAT_EQ(y1, 720.0f);
}

TEST_F(FadeEffectsTest, TheFadeCanBeAskedForByMessage) {
    FadeEffects& f = fade(1.0f);
    // The method is found by its name in a string, so a mismatch shows when this runs and not when
    // it compiles.
    f.gameObject().sendMessage("FadeOut");
    EXPECT_TRUE(f.enabled());
    EXPECT_EQ(f.Alpha, 0.5f);
}
