// The frame rules of Input: one change per key, button and finger per frame,
// so a press and a release that arrive together are seen in two frames.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/Input.h"

using namespace gr;

TEST(Input, APressAndReleaseTogetherAreSeenInTwoFrames) {
    Input in;
    in.reset();
    in.feedKey(SDLK_SPACE, true);
    in.feedKey(SDLK_SPACE, false);
    // Each beginFrame takes at most one waiting change per key. The press is used up here and the
    // release stays queued, so a quick tap is not lost between two frames.
    in.beginFrame();
    EXPECT_TRUE(in.keyDown(SDLK_SPACE));
    EXPECT_TRUE(in.key(SDLK_SPACE));
    EXPECT_FALSE(in.keyUp(SDLK_SPACE));
    in.beginFrame();
    EXPECT_FALSE(in.keyDown(SDLK_SPACE));
    EXPECT_TRUE(in.keyUp(SDLK_SPACE));
    EXPECT_FALSE(in.key(SDLK_SPACE));
    // The up edge lasts a single frame.
    in.beginFrame();
    EXPECT_FALSE(in.keyUp(SDLK_SPACE));
}

TEST(Input, ATouchGoesThroughItsPhasesAndIsGoneAfterItEnds) {
    Input in;
    in.reset();
    struct Step {
        int feed;  // 0 down, 1 move, 2 up, -1 nothing
        float x;
        TouchPhase phase;
    };
    // The fourth step feeds a move to the same x = 20 and still expects Stationary: the phase
    // follows the change in position, not the arrival of an event.
    const Step steps[] = {{0, 10, TouchPhase::Began}, {-1, 10, TouchPhase::Stationary}, {1, 20, TouchPhase::Moved},
                          {1, 20, TouchPhase::Stationary}, {2, 30, TouchPhase::Ended}};
    for (const Step& s : steps) {
        if (s.feed >= 0) in.feedTouch(3, {s.x, 10}, s.feed == 0, s.feed == 2);
        in.beginFrame();
        ASSERT_EQ(in.touchCount(), 1);
        EXPECT_EQ(in.touch(0).phase, s.phase) << touchPhaseName(s.phase);
        // Touches are read by index, so finger 3 sits at index 0.
        EXPECT_EQ(in.touch(0).fingerId, 3);
        EXPECT_FLOAT_EQ(in.touch(0).position.x, s.x);
    }
    // An ended touch stays listed for the one frame that reports it.
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, ATapFedAtOnceIsSeenBeganThenEnded) {
    Input in;
    in.reset();
    in.feedTouch(5, {10, 10}, true, false);
    in.feedTouch(5, {20, 10}, false, false);  // moves in between merge into the next change
    in.feedTouch(5, {30, 10}, false, true);
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    // The release brings its own position, which replaces the merged move to 20.
    EXPECT_FLOAT_EQ(in.touch(0).position.x, 30.0f);
}

TEST(Input, ReleaseAllLetsGoOfEverythingHeld) {
    Input in;
    in.reset();
    in.feedKey(SDLK_a, true);
    in.feedMouseButton(0, true, {5, 5});
    in.feedTouch(1, {1, 1}, true, false);
    // The presses must be taken in first, so that there is something held to release.
    in.beginFrame();
    in.releaseAll();  // the window lost focus
    // Releases show up at the next frame like fed ones, so game code still gets its key-up and
    // Ended.
    in.beginFrame();
    EXPECT_FALSE(in.key(SDLK_a));
    EXPECT_TRUE(in.keyUp(SDLK_a));
    EXPECT_FALSE(in.mouseButton(0));
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
}
