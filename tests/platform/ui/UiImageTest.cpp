// Filled images: the life bar shows its fill amount of the width.
#include <gtest/gtest.h>

#include "../render/RenderTestScene.h"
#include "platform/core/GameObject.h"
#include "platform/ui/DrawList2D.h"
#include "platform/ui/UiImage.h"

using namespace gr;

namespace {

// Draws images into a DrawList2D and judges them by the vertices that come out. A test takes a
// fresh UiImage on a new object from image(), sets its fill or colour, and calls draw with a
// rectangle and a colour. The result is then read back as an extent, a summed triangle area or a
// vertex colour. Rectangles are given as x0, y0, x1, y1.
class UiImageTest : public test::SceneTest {
protected:
    UiImage& image() { return engine().createObject("img")->addComponent<UiImage>(); }
    static glm::vec4 extent(const DrawList2D& d) {
        // Starts inside out, so the first vertex replaces all four sides. With no vertices it
        // stays that way, which is what the case with amount 0 expects.
        glm::vec4 e(1e9f, 1e9f, -1e9f, -1e9f);
        for (const Vertex2D& v : d.vertices()) e = {std::min(e.x, v.pos.x), std::min(e.y, v.pos.y), std::max(e.z, v.pos.x), std::max(e.w, v.pos.y)};
        return e;
    }
};

}  // namespace

TEST_F(UiImageTest, FillAmountIsClampedAndTwoHalfDamagesEmptyTheBar) {
    UiImage& img = image();
    img.setFillAmount(1.0f);
    img.setFillAmount(img.fillAmount() - 0.5f);
    img.setFillAmount(img.fillAmount() - 0.5f);
    EXPECT_EQ(img.fillAmount(), 0.0f);
    // 0 - 0.9 asks for -0.9, which must read back as 0.
    img.setFillAmount(img.fillAmount() - 0.9f);
    EXPECT_EQ(img.fillAmount(), 0.0f) << "never below empty";
    img.setFillAmount(3.0f);
    EXPECT_EQ(img.fillAmount(), 1.0f);
}

TEST_F(UiImageTest, FilledImagesCoverTheirShareOfTheRectangle) {
    UiImage& img = image();
    const glm::vec4 rect(100, 50, 300, 90);  // 200 x 40 pixels
    struct Case {
        FillMethod method;
        float amount;
        glm::vec4 expect;  // extent of what is drawn; x0 > x1 for nothing
    };
    // Worked on the 200 x 40 rectangle: 0.7 across ends at 100 + 140 = 240, 0.25 upwards ends at
    // 50 + 10 = 60. With None the amount 0.3 has no effect.
    const Case cases[] = {
        {FillMethod::None, 0.3f, rect},
        {FillMethod::Horizontal, 0.7f, {100, 50, 240, 90}},
        {FillMethod::Horizontal, 0.0f, {1e9f, 1e9f, -1e9f, -1e9f}},
        {FillMethod::Vertical, 0.25f, {100, 50, 300, 60}},
        {FillMethod::Radial360, 1.0f, rect},
    };
    for (const Case& c : cases) {
        DrawList2D d;
        img.setFillMethod(c.method);
        img.setFillAmount(c.amount);
        img.draw(d, rect, glm::vec4(1.0f));
        const glm::vec4 e = extent(d);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(e[i], c.expect[i], 0.01f) << static_cast<int>(c.method) << " " << c.amount << " [" << i << "]";
    }
    // Half a sweep covers half the area.
    DrawList2D d;
    img.setFillMethod(FillMethod::Radial360);
    img.setFillAmount(0.5f);
    img.draw(d, rect, glm::vec4(1.0f));
    float area = 0.0f;
    const auto& v = d.vertices();
    // Each three vertices form a triangle, whose area is half the cross product of two sides; the
    // absolute value makes the winding irrelevant. The sum should be near 4000 of the 8000 square
    // pixels, give or take 160.
    for (std::size_t i = 0; i + 2 < v.size(); i += 3)
        area += std::abs((v[i + 1].pos.x - v[i].pos.x) * (v[i + 2].pos.y - v[i].pos.y) - (v[i + 2].pos.x - v[i].pos.x) * (v[i + 1].pos.y - v[i].pos.y)) * 0.5f;
    EXPECT_NEAR(area, 200.0f * 40.0f * 0.5f, 200.0f * 40.0f * 0.02f);
}

TEST_F(UiImageTest, TintAndPressedColourMultiply) {
    UiImage& img = image();
    img.setColor({1, 0.5f, 0.2f, 0.8f});
    DrawList2D d;
    img.draw(d, {0, 0, 10, 10}, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    ASSERT_FALSE(d.vertices().empty());
    // Channel by channel: 1 x 0.5, 0.5 x 0.5, 0.2 x 0.5, and alpha 0.8 x 1.
    EXPECT_EQ(d.vertices()[0].color, glm::vec4(0.5f, 0.25f, 0.1f, 0.8f));
    static_cast<Tintable&>(img).setTintColor({1, 1, 1, 0});
    DrawList2D none;
    img.draw(none, {0, 0, 10, 10}, glm::vec4(1.0f));
    EXPECT_TRUE(none.vertices().empty()) << "faded out: nothing drawn";
}
