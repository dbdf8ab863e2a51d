// The immediate-mode overlay: buttons report a press released inside them,
// headless runs make the same calls, and lower depths draw in front.
#include <gtest/gtest.h>

#include "../render/RenderTestScene.h"
#include "platform/core/GameObject.h"
#include "platform/ui/DrawList2D.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/OverlayComponent.h"
#include "platform/ui/OverlaySystem.h"

using namespace gr;

namespace {

// Its invisible button spans the whole screen, so any tap counts while it is enabled. That makes
// it a rival for every other button in a test.
struct SkipButton : OverlayComponent {
    int presses = 0;
    // Counts calls of onOverlay, which shows how many passes a frame runs and when they stop.
    int passes = 0;
    bool switchOff = false;
    void onOverlay(Overlay& o) override {
        ++passes;
        o.label({o.screenWidth() / 2 - 100, o.screenHeight() - 50, 100, 50}, "Tap To Skip");
        if (o.invisibleButton({0, 0, o.screenWidth(), o.screenHeight()})) ++presses;
        if (switchOff) setEnabled(false);  // a fade that ends switches itself off inside its pass
    }
};

// Covers only the top left 100 by 100 pixels, so a press can miss it.
struct CornerButton : OverlayComponent {
    int presses = 0;
    void onOverlay(Overlay& o) override {
        if (o.button({0, 0, 100, 100}, "Change")) ++presses;
    }
};

class OverlayTest : public test::SceneTest {
protected:
    // The base SetUp comes first because it prepares the scene. The overlay's input is reset
    // through a static call, as a press held over from an earlier test could otherwise count here.
    void SetUp() override {
        SceneTest::SetUp();
        TypeRegistry::global().add<SkipButton>("SkipButton");
        TypeRegistry::global().add<CornerButton>("CornerButton");
        OverlaySystem::resetInput();
    }
    // Overlay pixels from the top left to input pixels from the bottom left.
    static glm::vec2 at(float x, float yFromTop) { return {x, 720.0f - yFromTop}; }
};

}  // namespace

TEST_F(OverlayTest, AButtonReportsAPressReleasedInsideIt) {
    GameObject* o = engine().createObject("o");
    auto& b = o->addComponent<CornerButton>();
    struct Case {
        glm::vec2 down, up;
        int presses;
    };
    // Input runs upwards from the bottom: at(50, 50) is fed as (50, 670) and at(50, 650) as (50,
    // 70). The last case would press the button if the y axis were not flipped.
    const Case cases[] = {
        {at(50, 50), at(60, 40), 1},
        {at(50, 50), at(300, 300), 0},   // released outside
        {at(300, 300), at(50, 50), 0},   // pressed outside
        {at(50, 650), at(50, 650), 0},   // the bottom of the screen, not the top left
    };
    for (const Case& c : cases) {
        b.presses = 0;
        // Press and release are fed in separate frames, so the overlay sees the button go down in
        // one and up in the next. The extra frame after them would reveal a press that is reported
        // twice.
        Input::get().feedMouseButton(0, true, c.down);
        frame();
        Input::get().feedMouseButton(0, false, c.up);
        frame();
        frame();
        EXPECT_EQ(b.presses, c.presses);
    }
    // A touch goes through the same two steps as the mouse: the first flag begins it, the second
    // ends it.
    b.presses = 0;
    Input::get().feedTouch(4, at(10, 10), true, false);
    frame();
    Input::get().feedTouch(4, at(10, 10), false, true);
    frame();
    EXPECT_EQ(b.presses, 1) << "a touch presses it too";
}

TEST_F(OverlayTest, HeadlessPassesRunOncePerFrameAndASwitchedOffDrawerStops) {
    GameObject* o = engine().createObject("o");
    auto& skip = o->addComponent<SkipButton>();
    auto& other = o->addComponent<CornerButton>();
    frame();
    frame();
    EXPECT_EQ(skip.passes, 2);
    // Set between frames: the next pass still runs and counts as the third, then disables the
    // component, so the fourth frame adds none.
    skip.switchOff = true;
    frame();
    frame();
    EXPECT_EQ(skip.passes, 3) << "off from the pass in which it switched itself off";
    // The point (20, 20) lies inside both buttons. With the full-screen one switched off, the
    // corner button has to get the press.
    Input::get().feedTouch(1, at(20, 20), true, false);
    frame();
    Input::get().feedTouch(1, at(20, 20), false, true);
    frame();
    EXPECT_EQ(other.presses, 1) << "the other drawer still ran";
    EXPECT_EQ(skip.presses, 0);
}

// Both buttons are enabled and contain the point. The sum is checked, not the winner, so the test
// does not fix which of the two drawers takes the press.
TEST_F(OverlayTest, OnePressIsClaimedByOneButton) {
    GameObject* o = engine().createObject("o");
    auto& skip = o->addComponent<SkipButton>();
    auto& corner = o->addComponent<CornerButton>();
    Input::get().feedTouch(1, at(20, 20), true, false);
    frame();
    Input::get().feedTouch(1, at(20, 20), false, true);
    frame();
    EXPECT_EQ(skip.presses + corner.presses, 1);
}

// Commands are drawn from first to last, so the sort runs from high depth to low: a and c at 0,
// then b at -1000. It has to be stable, or c could slip under a.
TEST(DrawList2DTest, LowerDepthDrawsInFrontAndEqualDepthsKeepTheirOrder) {
    DrawList2D list;
    Texture a("a", 1, 1), b("b", 1, 1), c("c", 1, 1);
    list.setDepth(0);
    list.quad({0, 0, 10, 10}, {0, 0, 1, 1}, glm::vec4(1), &a);
    list.setDepth(-1000);  // a fade covers everything
    list.quad({0, 0, 10, 10}, {0, 0, 1, 1}, glm::vec4(1), &b);
    list.setDepth(0);
    list.quad({0, 0, 10, 10}, {0, 0, 1, 1}, glm::vec4(1), &c);
    list.quad({0, 0, 10, 10}, {0, 0, 1, 1}, glm::vec4(0), &c);  // fully transparent: nothing to draw
    list.sortByDepth();
    ASSERT_EQ(list.commands().size(), 3u);
    EXPECT_EQ(list.commands()[0].texture, &a);
    EXPECT_EQ(list.commands()[1].texture, &c);
    EXPECT_EQ(list.commands()[2].texture, &b) << "drawn last, so in front";
    // Three visible quads of six vertices each; the transparent one added none.
    EXPECT_EQ(list.vertices().size(), 18u);
}

// Neighbouring pieces with the same texture share one command, but a run must not reach across
// another texture. Joining the two panels would draw the second one before the text that was added
// ahead of it.
TEST(DrawList2DTest, PlainColoursAreTheirOwnRunsBetweenTexturedPieces) {
    DrawList2D list;
    Texture glyphs("glyphs", 1, 1);
    list.quad({0, 0, 100, 40}, {0, 0, 1, 1}, glm::vec4(0, 0, 0, 0.4f), nullptr);  // a panel
    Vertex2D a{{0, 0}, {0.5f, 0.5f}, glm::vec4(1)}, b{{5, 0}, {0.5f, 0.5f}, glm::vec4(1)}, c{{0, 5}, {0.5f, 0.5f}, glm::vec4(1)};
    list.triangle(a, b, c, nullptr);                                             // more plain colour: the same run
    list.quad({10, 10, 20, 30}, {0, 0, 1, 1}, glm::vec4(1), &glyphs);            // its text
    list.quad({0, 50, 100, 90}, {0, 0, 1, 1}, glm::vec4(0.2f, 0.8f, 0.2f, 1), nullptr);  // the next panel
    ASSERT_EQ(list.commands().size(), 3u);
    EXPECT_EQ(list.commands()[0].texture, nullptr);
    // Six vertices from the panel's quad and three from the triangle.
    EXPECT_EQ(list.commands()[0].count, 9u);
    EXPECT_EQ(list.commands()[1].texture, &glyphs);
    EXPECT_EQ(list.commands()[2].texture, nullptr);
    EXPECT_EQ(list.vertices()[0].color, glm::vec4(0, 0, 0, 0.4f)) << "the colour is all a plain piece has";
    // The first run fills vertices 0 to 8 and the text quad 9 to 14, so 12 is that quad's fourth
    // vertex, where its second triangle starts.
    EXPECT_EQ(list.vertices()[12].uv, glm::vec2(0, 0)) << "the textured quad keeps its picture's corner";
}
