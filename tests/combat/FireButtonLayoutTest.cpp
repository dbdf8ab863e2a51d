// The fire buttons keep their place at the screen's edges whatever the
// window's shape: an orthographic camera keeps its height, so on a narrower
// window a button placed for a wide one would be cut off at the edge.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/window/Screen.h"
#include "support/GameplayScene.h"

using namespace gr;

TEST(FireButtonLayoutTest, ButtonsKeepTheirDistanceFromTheEdgesAtEveryAspectRatio) {
    test::GameplayScene s(2, 5);  // truck 5: a bullet button on the right and a rocket button on the left
    ASSERT_TRUE(s.loaded());
    struct Case { int w, h; };
    for (Case c : {Case{1280, 720}, Case{1280, 800}, Case{1024, 768}, Case{2400, 1080}}) {
        Screen::setSize(c.w, c.h);
        s.frame();
        GameObject* camObject = s.engine().find("FireButtons/FireButtonCam");
        ASSERT_NE(camObject, nullptr);
        Camera* cam = camObject->getComponent<Camera>();
        const float pixelsPerUnit = static_cast<float>(c.h) / (2.0f * cam->orthographicSize());
        for (const char* name : {"FireButtons/btnBulletRight", "FireButtons/btnRocketLeft", "FireButtons/btnCamera"}) {
            GameObject* b = s.engine().find(name);
            ASSERT_NE(b, nullptr) << name;
            const glm::vec3 at = cam->worldToScreenPoint(b->transform().position());
            const float fromEdge = std::min(at.x, static_cast<float>(c.w) - at.x) / pixelsPerUnit;
            EXPECT_GT(at.x, 0.0f) << name << " at " << c.w << "x" << c.h;
            EXPECT_LT(at.x, static_cast<float>(c.w)) << name << " at " << c.w << "x" << c.h;
            const float expected = std::string(name).ends_with("btnCamera") ? 2.89f : 1.99f;
            EXPECT_NEAR(fromEdge, expected, 0.02f) << name << " at " << c.w << "x" << c.h;
        }
    }
    Screen::setSize(1280, 720);
}
