// The input state: one phase change per finger per frame, so a press and a
// release fed together are seen in two frames; keys held, pressed, released.
#include <gtest/gtest.h>

#include "platform/input/Input.h"

using namespace gr;

TEST(InputTest, ATapFedAtOnceIsSeenAsBeganThenEnded) {
    Input& in = Input::get();
    // Input is one object shared by all the tests, so each resets it first; otherwise fingers or
    // keys left by an earlier test would be seen here.
    in.reset();
    in.feedTouch(3, {100, 200}, true, false);
    in.feedTouch(3, {100, 200}, false, true);
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    // The argument of touch() is a position in the current list, not the finger's id: finger 3 is
    // the only touch, so it sits at 0.
    EXPECT_EQ(in.touch(0).fingerId, 3);
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTest, MovesAndStationaryFrames) {
    Input& in = Input::get();
    in.reset();
    in.feedTouch(1, {10, 10}, true, false);
    in.beginFrame();
    // A second frame with nothing fed turns Began into Stationary.
    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
    in.feedTouch(1, {12, 15}, false, false);
    in.feedTouch(1, {20, 30}, false, false);  // moves in one frame merge
    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.touch(0).position, glm::vec2(20, 30));
    // Measured from the last frame's position: (20,30) less (10,10) gives (10,20). Counting from
    // the merged move at (12,15) would give (8,15).
    EXPECT_EQ(in.touch(0).deltaPosition, glm::vec2(10, 20));
    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
}

TEST(InputTest, KeysPressedAndReleasedAreOneFrameEach) {
    Input& in = Input::get();
    in.reset();
    KeyCode space = Input::keyFromName("Space");
    ASSERT_NE(space, 0);
    in.feedKey(space, true);
    // The release waits a frame, so a key tapped between two frames still reads as held once.
    in.feedKey(space, false);
    in.beginFrame();
    EXPECT_TRUE(in.keyDown(space));
    EXPECT_TRUE(in.key(space));
    EXPECT_FALSE(in.keyUp(space));
    in.beginFrame();
    EXPECT_FALSE(in.keyDown(space));
    EXPECT_TRUE(in.keyUp(space));
    EXPECT_FALSE(in.key(space));
    in.beginFrame();
    EXPECT_FALSE(in.keyUp(space));
}

TEST(InputTest, MouseButtonsAndReleaseAllOnFocusLoss) {
    Input& in = Input::get();
    in.reset();
    in.feedMouseButton(0, true, {50, 60});
    in.beginFrame();
    EXPECT_TRUE(in.mouseButtonDown(0));
    EXPECT_TRUE(in.mouseButton(0));
    EXPECT_EQ(in.mousePosition(), glm::vec2(50, 60));
    // Like a fed release, this shows at the next beginFrame, so code waiting for the button to
    // come up still sees it.
    in.releaseAll();
    in.beginFrame();
    EXPECT_TRUE(in.mouseButtonUp(0));
    EXPECT_FALSE(in.mouseButton(0));
}

TEST(InputTest, FingersBeyondTheLimitAreDropped) {
    Input& in = Input::get();
    in.reset();
    // Four more fingers than the limit are pressed.
    for (int f = 0; f < Input::kMaxTouches + 4; ++f) in.feedTouch(f, {1, 1}, true, false);
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), Input::kMaxTouches);
}
