// The follow camera in the real Gameplay scene: behind the truck, the side
// view through the camera button, and the button's conditions.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "support/GameplayScene.h"

using namespace gr;
using test::GameplayScene;

TEST(Smoothfollow, BehindTheTruckTenMetresBackSevenUpLookingDownTheRoad) {
    GameplayScene s;
    ASSERT_TRUE(s.loaded());
    s.runUntil(1.0);
    s.truck()->transform().setPosition({0.0f, 0.0f, -500.0f});
    s.engine().runFrame(0.0);
    glm::vec3 c = s.camera()->transform().position();
    EXPECT_FLOAT_EQ(c.z, -490.0f);
    EXPECT_FLOAT_EQ(c.y, 7.0f);
    glm::vec3 fwd = s.camera()->transform().forward();
    EXPECT_LT(fwd.z, -0.9f);                   // toward -z
    EXPECT_NEAR(fwd.y, -std::sin(glm::radians(18.0f)), 1e-4f);  // tilted down by 18 degrees
    // Only x is smoothed: it drifts back toward the middle at 2 x frame time.
    s.camera()->transform().setPosition({4.0f, 7.0f, -490.0f});
    s.frame();
    EXPECT_NEAR(s.camera()->transform().position().x, 4.0f - 4.0f * (2.0f / 60.0f), 1e-3f);
}

TEST(Smoothfollow, TheCameraButtonTogglesTheSideViewButNotWhilePausedOrForOtherObjects) {
    GameplayScene s;
    ASSERT_TRUE(s.loaded());
    s.runUntil(5.0);
    auto* follow = s.camera()->getComponent<Smoothfollow>();
    GameObject* button = s.engine().createObject("btnCamera");
    GameObject* other = s.engine().createObject("btnPause");
    follow->processButtonsUp(other);
    EXPECT_EQ(Smoothfollow::cam, 0);
    carscript::blnPause = true;
    follow->processButtonsUp(button);
    EXPECT_EQ(Smoothfollow::cam, 0);
    carscript::blnPause = false;
    follow->processButtonsDown(button);
    EXPECT_EQ(Smoothfollow::cam, 0);  // only the release switches
    follow->processButtonsUp(button);
    EXPECT_EQ(Smoothfollow::cam, 1);
    EXPECT_EQ(follow->followDistance(), 3.0f);
    s.runUntil(s.now() + 3.0);
    glm::vec3 c = s.camera()->transform().position();
    EXPECT_NEAR(c.x, -8.0f, 0.1f);
    EXPECT_FLOAT_EQ(c.y, 8.0f);
    EXPECT_FLOAT_EQ(c.z, s.truckZ() + 15.0f);
    EXPECT_NEAR(s.camera()->transform().eulerAngles().y, 150.0f, 1e-3f);
    follow->processButtonsUp(button);
    EXPECT_EQ(Smoothfollow::cam, 0);
    EXPECT_EQ(follow->followDistance(), 10.0f);
    EXPECT_EQ(follow->height(), 7.0f);
}

TEST(Smoothfollow, ATapOnTheCameraButtonSwitchesTheViewThroughTheTouchDispatcher) {
    GameplayScene s;
    ASSERT_TRUE(s.loaded());
    s.runUntil(5.0);
    GameObject* button = s.find("btnCamera");
    GameObject* cam = s.find("FireButtons/FireButtonCam");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(cam, nullptr);
    auto* follow = s.camera()->getComponent<Smoothfollow>();
    const glm::vec3 at = cam->getComponent<Camera>()->worldToScreenPoint(button->transform().position());
    auto step = [&] {
        Input::get().beginFrame();  // what the window backend does before each frame: the fed touches apply
        s.frame();
    };
    auto tap = [&](glm::vec2 where) {
        Input::get().feedTouch(0, where, true, false);
        step();
        Input::get().feedTouch(0, where, false, true);
        step();
    };
    // A tap beside the button does nothing; on it, the view goes to the side and back.
    tap(glm::vec2(at.x, at.y) - glm::vec2(200.0f, 0.0f));
    EXPECT_EQ(Smoothfollow::cam, 0);
    tap(glm::vec2(at.x, at.y));
    EXPECT_EQ(Smoothfollow::cam, 1);
    EXPECT_EQ(follow->followDistance(), 3.0f);
    tap(glm::vec2(at.x, at.y));
    EXPECT_EQ(Smoothfollow::cam, 0);
    EXPECT_EQ(follow->followDistance(), 10.0f);
    // The finger's press lights the button, its release unlights it.
    Input::get().feedTouch(0, glm::vec2(at.x, at.y), true, false);
    step();
    EXPECT_EQ(button->getComponent<MeshRenderer>()->sharedMaterial(), follow->matGlowOn);
    Input::get().feedTouch(0, glm::vec2(at.x, at.y), false, true);
    step();
    EXPECT_EQ(button->getComponent<MeshRenderer>()->sharedMaterial(), follow->matGlowOff);
    EXPECT_EQ(Smoothfollow::cam, 1);
}
