// 3D text: laid out in the object's plane around its anchor, at characterSize / 100 units a pixel.
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"

using namespace gr;

namespace {
// Checks the mesh that a TextMesh builds from its text, font size, character size and anchor. The
// first test loads two objects from scene JSON and compares their bounds; the second drives one
// component through setText and watches the mesh's height and version.
class TextMeshTest : public test::SceneTest {};
}  // namespace

TEST_F(TextMeshTest, TheAnchorSitsAtTheObjectsOrigin) {
    load(R"({"objects": [
        {"name": "centre", "components": [{"type": "TextMesh", "fields": {"text": "So what?", "fontSize": 40, "characterSize": 1, "anchor": "middleCenter"}}]},
        {"name": "corner", "components": [{"type": "TextMesh", "fields": {"text": "So what?", "fontSize": 40, "characterSize": 2, "anchor": "upperLeft"}}]}]})");
    const Mesh& c = engine().find("centre")->getComponent<TextMesh>()->mesh();
    const Mesh& k = engine().find("corner")->getComponent<TextMesh>()->mesh();
    ASSERT_EQ(c.check(), "");
    // "So what?" has 8 characters and the space gets no quad, so 7 quads of 4 vertices make 28.
    EXPECT_EQ(c.vertexCount(), 7u * 4u) << "a quad per visible character";
    EXPECT_NEAR(c.bounds().center.x, 0.0f, 0.02f);
    EXPECT_NEAR(c.bounds().center.y, 0.0f, 0.06f);
    EXPECT_LT(c.bounds().size().y, 0.45f) << "40 pixels at 0.01 units each, about 0.4 high";
    EXPECT_GE(k.bounds().min().x, -0.05f) << "upper left: the text runs right of the origin";
    EXPECT_LE(k.bounds().max().y, 0.05f) << "and below it";
    EXPECT_NEAR(k.bounds().size().x, 2.0f * c.bounds().size().x, 0.05f) << "characterSize scales";
}

TEST_F(TextMeshTest, ChangingTheTextLaysItOutAgain) {
    GameObject* o = engine().createObject("text_MT");
    auto& t = o->addComponent<TextMesh>();
    // The two newlines make three lines, and the empty middle one must still take its height.
    t.setText("Huh.. \n\n my team of fighters will blast you...");
    const Mesh& m = t.mesh();
    const float tall = m.bounds().size().y;
    t.setText("Stop me, If you can...");
    EXPECT_LT(t.mesh().bounds().size().y, tall * 0.5f) << "one line instead of three";
    // Kept by value, so that the next setText has an earlier number to be compared with.
    const auto version = t.mesh().version();
    t.setText("Stop me, If you can...");
    EXPECT_EQ(t.mesh().version(), version) << "the same text is not laid out again";
}
