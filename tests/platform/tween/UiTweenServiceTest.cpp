// The UI tween service: local moves with its default ease, endless yoyo
// fades, kill, completion calls, time scale.
#include "TweenFixture.h"

using namespace gr;
using namespace gr::test;

// A 0.2 s move is twelve frames here, so six frames are half time. Ease-out quad gives 1 - 0.5 *
// 0.5 = 0.75 there, which puts y at -700 + 525 = -175. The end is compared with EXPECT_EQ because
// the last step has to land on the target itself, without a rounding remainder.
TEST_F(TweenTest, UiMovesUseEaseOutQuadAndLandExactly) {
    GameObject* canvas = object("canvas", {100, 100, 0});
    GameObject* popup = object("goPopupPause", {100, -600, 0}, canvas);  // local (0, -700, 0)
    TweenTarget& t = target(popup);
    UiTween::moveLocal(*popup, {0, 0, 0}, 0.2f, {.onComplete = TweenCall::on(t, "done")});
    frames(6);
    EXPECT_NEAR(popup->transform().localPosition().y, -700.0f + 700.0f * 0.75f, 1e-2f) << "easeOutQuad at half time";
    frames(6);
    EXPECT_EQ(popup->transform().localPosition(), glm::vec3(0, 0, 0));
    EXPECT_EQ(t.doneCalls, 1);
}

// The reload indicator blinks forever: alpha 1 -> 0 -> 1 every second,
// until its tweens are killed.
TEST_F(TweenTest, UiYoyoFadesRunUntilKilled) {
    GameObject* indicator = object("reloadRight");
    TweenTarget& text = target(indicator);
    // Each direction takes 0.5 s, thirty frames, so a full blink is sixty.
    UiTween::alpha(*indicator, 0.0f, 0.5f, {.ease = EaseType::linear, .loop = LoopType::pingPong});
    frames(30);
    EXPECT_NEAR(text.colour.w, 0.0f, 1e-3f);
    frames(30);
    EXPECT_NEAR(text.colour.w, 1.0f, 1e-3f);
    // 600 frames are ten whole blinks and change nothing; the other 15 are half of a fade down,
    // hence 0.5.
    frames(15 + 600);
    EXPECT_NEAR(text.colour.w, 0.5f, 1e-3f) << "ten seconds later, still blinking";
    UiTween::cancel(*indicator);
    UiTween::alpha(*indicator, 1.0f, 0.2f);
    frames(12);
    EXPECT_EQ(text.colour.w, 1.0f);
    // Left running, the blink would stand 15 + 12 + 30 = 57 frames into its cycle by now and show
    // 0.9, so an exact 1 proves it is dead.
    frames(30);
    EXPECT_EQ(text.colour.w, 1.0f) << "the blink is gone";
}

// Pause pressed, then resume pressed before the pause menu finished sliding
// in: the slide-out replaces the slide-in, whose completion (stopping game
// time) must never come.
TEST_F(TweenTest, ClosingAPopupWhileItOpensDropsTheOpeningsCall) {
    GameObject* popup = object("goPopupPause", {0, -700, 0});
    TweenTarget& t = target(popup);
    UiTween::moveLocal(*popup, {0, 0, 0}, 0.2f, {.onComplete = TweenCall::on(t, "done")});
    frames(6);
    // Starts with the popup about a quarter of the way from its goal, at y = -175. The thirty
    // frames that follow cover both the rest of the first move and all of the second, so a late
    // "done" would be counted.
    UiTween::moveLocal(*popup, {0, -700, 0}, 0.2f, {.onComplete = TweenCall::on(t, "other")});
    frames(30);
    EXPECT_EQ(popup->transform().localPosition(), glm::vec3(0, -700, 0));
    EXPECT_EQ(t.doneCalls, 0);
    EXPECT_EQ(t.otherCalls, 1);
}

TEST_F(TweenTest, UiCancelKillsEveryTweenOfTheTargetOnly) {
    GameObject* a = object("a");
    GameObject* b = object("b");
    TweenTarget& ta = target(a);
    target(b);
    UiTween::moveLocal(*a, {900, 0, 0}, 0.2f, {.onComplete = TweenCall::on(ta, "done")});
    UiTween::alpha(*a, 0.0f, 0.2f);
    TweenId moveB = UiTween::moveLocal(*b, {-900, 0, 0}, 0.2f);
    // Three of twelve frames: all three tweens are part way when the cancel comes.
    frames(3);
    UiTween::cancel(*a);
    EXPECT_FALSE(UiTween::isTweening(*a));
    EXPECT_TRUE(UiTween::isRunning(moveB));
    // Read after the cancel, so the later comparison shows that a stays where it was stopped,
    // neither jumping to its goal nor going back to its start.
    glm::vec3 held = a->transform().localPosition();
    frames(20);
    EXPECT_EQ(a->transform().localPosition(), held);
    EXPECT_EQ(ta.doneCalls, 0);
    EXPECT_EQ(b->transform().localPosition(), glm::vec3(-900, 0, 0));
    EXPECT_EQ(Tween::isTweening(*b), false) << "the two services keep their own tweens";
}

TEST_F(TweenTest, UiTweensStopAtTimeScaleZeroUnlessTheyIgnoreIt) {
    GameObject* shop = object("goPopupbullets", {0, -700, 0});
    GameObject* clock = object("clock", {0, 0, 0});
    engine.setTimeScale(0.0f);
    UiTween::moveLocal(*shop, {0, 0, 0}, 0.2f);
    UiTween::moveLocal(*clock, {0, 10, 0}, 0.2f, {.ignoreTimeScale = true});
    // Thirty frames would finish either move; only the one that ignores the time scale gets there.
    frames(30);
    EXPECT_EQ(shop->transform().localPosition(), glm::vec3(0, -700, 0));
    EXPECT_EQ(clock->transform().localPosition(), glm::vec3(0, 10, 0));
    engine.setTimeScale(1.0f);
    // Exactly the move's full twelve frames: the stopped time counted for nothing, and the move
    // was held rather than dropped.
    frames(12);
    EXPECT_EQ(shop->transform().localPosition(), glm::vec3(0, 0, 0));
}

// A plain TEST without the fixture, so the bare Engine has neither tween service. Both facades
// must then return an id that reads as false and log a line naming the object.
TEST(UiTweenFacade, WithoutTheServiceCallsAreLoggedAndIgnored) {
    Log::setQuiet(true);
    // Log::contains looks through recent lines, so earlier ones are cleared to keep them from
    // matching. Quiet mode still records lines, which the checks below depend on.
    Log::clearRecent();
    {
        Engine e;
        GameObject* o = e.createObject("popup");
        EXPECT_FALSE(UiTween::moveLocal(*o, {0, 0, 0}, 0.2f));
        EXPECT_TRUE(Log::contains("UITWEEN: [popup] no UI tween service is running; move ignored"));
        EXPECT_FALSE(Tween::scaleTo(*o, {1, 1, 1}));
        EXPECT_TRUE(Log::contains("TWEEN: [popup] no tween service is running; scale ignored"));
    }
    Log::setQuiet(false);
}
