// UI texts keep their layout until something that changes it changes.
#include <gtest/gtest.h>

#include "../render/RenderTestScene.h"
#include "platform/core/GameObject.h"
#include "platform/ui/DrawList2D.h"
#include "platform/ui/UiText.h"

using namespace gr;

namespace {
// Draws a UiText into a DrawList2D and checks two things: when the glyph quads in block() are laid
// out again, and where the drawn vertices fall for each alignment. The layout is looked at after a
// draw call, so each change of text is followed by one.
class UiTextTest : public test::SceneTest {};
}  // namespace

TEST_F(UiTextTest, SettingTheSameTextEveryFrameKeepsTheLayout) {
    UiText& t = engine().createObject("tmDistance")->addComponent<UiText>();
    t.setText("1.25");
    DrawList2D d;
    t.draw(d, {0, 0, 300, 60}, 1.0f, glm::vec4(1.0f));
    // The address and number of the quads stand for the layout; both are compared after the same
    // text is set again.
    const GlyphQuad* first = t.block().quads.data();
    const std::size_t glyphs = t.block().quads.size();
    EXPECT_EQ(glyphs, 4u);
    t.setText("1.25");
    // The list collects vertices until it is cleared. Without this the count below would include
    // the first draw's 24.
    d.clear();
    t.draw(d, {0, 0, 300, 60}, 1.0f, glm::vec4(1.0f));
    EXPECT_EQ(t.block().quads.data(), first) << "not laid out again";
    // Two triangles, six vertices, for each glyph: 4 x 6 = 24. The dot counts as a glyph.
    EXPECT_EQ(d.vertices().size(), glyphs * 6);
    t.setText("12.50");
    d.clear();
    t.draw(d, {0, 0, 300, 60}, 1.0f, glm::vec4(1.0f));
    EXPECT_EQ(t.block().quads.size(), 5u);
}

TEST_F(UiTextTest, TextsFollowTheirAlignmentInTheRectangle) {
    UiText& t = engine().createObject("t")->addComponent<UiText>();
    t.setText("GO");
    t.setFontSize(40);
    // Uses a new list for each alignment and returns x0, y0, x1, y1 of what was drawn in a
    // rectangle 400 wide and 100 high, with its middle at x = 300.
    auto extentX = [&](TextAlign a) {
        t.setAlignment(a);
        DrawList2D d;
        t.draw(d, {100, 0, 500, 100}, 1.0f, glm::vec4(1.0f));
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const Vertex2D& v : d.vertices()) {
            x0 = std::min(x0, v.pos.x);
            x1 = std::max(x1, v.pos.x);
            y0 = std::min(y0, v.pos.y);
            y1 = std::max(y1, v.pos.y);
        }
        return glm::vec4(x0, y0, x1, y1);
    };
    const glm::vec4 left = extentX(TextAlign::UpperLeft), mid = extentX(TextAlign::MiddleCenter), low = extentX(TextAlign::LowerRight);
    // The tolerance of a few pixels leaves room for the blank margin glyphs have beside their ink.
    EXPECT_NEAR(left.x, 100.0f, 6.0f) << "starts at the left edge";
    EXPECT_NEAR((mid.x + mid.z) * 0.5f, 300.0f, 4.0f) << "centred";
    EXPECT_NEAR(low.z, 500.0f, 6.0f) << "ends at the right edge";
    EXPECT_GT(left.y, mid.y);
    EXPECT_GT(mid.y, low.y) << "upper sits higher than middle, middle higher than lower";
    EXPECT_TRUE(left.w <= 100.0f && low.y >= 0.0f) << "inside the rectangle";
}
