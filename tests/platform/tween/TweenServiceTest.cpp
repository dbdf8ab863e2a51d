// The tween service through real engine frames: arrival and completion
// calls, loops, punch, replacement, kill, time scale, delays, axes, local
// moves, rotations and fades.
#include "TweenFixture.h"

#include <cmath>

using namespace gr;
using namespace gr::test;

// 0.5 s is 30 frames. After 15 of them x has gone from 10 to 5 and y from 2 to 4.5, while z stays
// at -5 because only X and Y are driven.
TEST_F(TweenTest, LinearMoveOfHalfASecondReachesItsTargetAndCallsBackOnce) {
    GameObject* cam = object("startingscenario_cam", {10, 2, -5});
    TweenTarget& t = target(cam);
    TweenId id = Tween::moveTo(*cam, {0, 7, 0},
                               {.time = 0.5f, .ease = EaseType::linear, .axes = Axes::XY,
                                .onComplete = TweenCall::on(t, "done")});
    ASSERT_TRUE(id);
    frames(15);
    expectNear(cam->transform().position(), {5, 4.5f, -5}, 1e-3f, "half way");
    cam->transform().setPosition({5, 4.5f, -6});  // z is not the tween's: code may move it
    frames(15);
    EXPECT_EQ(cam->transform().position(), glm::vec3(0, 7, -6)) << "exactly on the target";
    EXPECT_EQ(t.doneCalls, 1);
    EXPECT_FALSE(Tween::isRunning(id));
    // Half a second more, in which a finished tween that was still held would call back again.
    frames(30);
    EXPECT_EQ(t.doneCalls, 1) << "once";
    EXPECT_FALSE(Tween::isTweening(*cam));
}

namespace {
// One sample of a looping scale: after this many seconds, x and y must both have the expected
// value.
struct LoopCase {
    LoopType loop;
    float at;        // seconds after the request
    float expected;  // scale x
};
class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};
}  // namespace

// Scale 1 -> 2 over 0.5 s, looping: pingPong goes back and forth, loop
// starts over; neither ever ends or calls back.
TEST_P(TweenLoopTest, LoopsGoOnForever) {
    const LoopCase& c = GetParam();
    GameObject* o = object("zoom");
    TweenTarget& t = target(o);
    // The z target of 5 is a decoy: the axes are X and Y, so z must stay at 1.
    Tween::scaleTo(*o, {2, 2, 5}, {.time = 0.5f, .ease = EaseType::linear, .loop = c.loop, .axes = Axes::XY,
                                   .onComplete = TweenCall::on(t, "done")});
    seconds(c.at);
    EXPECT_NEAR(o->transform().localScale().x, c.expected, 1e-3f) << "at " << c.at;
    EXPECT_NEAR(o->transform().localScale().y, c.expected, 1e-3f);
    EXPECT_EQ(o->transform().localScale().z, 1.0f) << "z is not driven";
    EXPECT_TRUE(Tween::isTweening(*o));
    EXPECT_EQ(t.doneCalls, 0);
}

// pingPong takes 1 s there and back, so 5.25 s is 0.25 s into the sixth round: 1.5. loop starts
// over every 0.5 s, so 1.1 s is 0.1 s into the third pass: 1 + 0.1 / 0.5 = 1.2. The loop rows
// avoid multiples of 0.5 s, where the scale jumps from 2 back to 1.
INSTANTIATE_TEST_SUITE_P(Tween, TweenLoopTest,
                         ::testing::Values(LoopCase{LoopType::pingPong, 0.25f, 1.5f}, LoopCase{LoopType::pingPong, 0.5f, 2.0f},
                                           LoopCase{LoopType::pingPong, 0.75f, 1.5f}, LoopCase{LoopType::pingPong, 1.0f, 1.0f},
                                           LoopCase{LoopType::pingPong, 5.25f, 1.5f}, LoopCase{LoopType::loop, 0.25f, 1.5f},
                                           LoopCase{LoopType::loop, 0.75f, 1.5f}, LoopCase{LoopType::loop, 1.1f, 1.2f}));

// The jumbo growth: a punch kicks the truck's scale up and rings back to
// exactly where it was, in the default 1 s.
TEST_F(TweenTest, PunchScaleReturnsToTheOriginalScale) {
    GameObject* truck = object("playertruck");
    truck->transform().setLocalScale({5, 5, 5});
    TweenTarget& t = target(truck);
    Tween::punchScale(*truck, {6.5f, 6.5f, 6.5f}, {.ease = EaseType::linear, .onComplete = TweenCall::on(t, "done")});
    float biggest = 0.0f, smallest = 100.0f;
    // 59 frames stop one short of the default 60, so the extremes are collected while the punch is
    // still running and has not called back.
    for (int i = 0; i < 59; ++i) {
        frames(1);
        biggest = std::max(biggest, truck->transform().localScale().x);
        smallest = std::min(smallest, truck->transform().localScale().x);
    }
    // The amount is added to the starting scale, so the bound is 5 + 3.25 = 8.25, more than half
    // of the full kick.
    EXPECT_GT(biggest, 5.0f + 0.5f * 6.5f) << "a real kick";
    EXPECT_LT(smallest, 5.0f) << "it rings below the start on the way back";
    EXPECT_EQ(t.doneCalls, 0);
    frames(1);
    // Compared exactly: the end restores the stored scale and leaves no remainder of the swing.
    EXPECT_EQ(truck->transform().localScale(), glm::vec3(5, 5, 5));
    EXPECT_EQ(t.doneCalls, 1);
}

// A new tween of the same kind on the same object takes over from where the
// old one had got to; the old one never calls back.
TEST_F(TweenTest, ANewTweenOfTheSameKindReplacesTheRunningOne) {
    GameObject* o = object("popup", {0, 0, 0});
    TweenTarget& t = target(o);
    Tween::moveTo(*o, {10, 0, 0}, {.time = 1.0f, .ease = EaseType::linear, .onComplete = TweenCall::on(t, "done")});
    frames(30);
    expectNear(o->transform().position(), {5, 0, 0}, 1e-3f);
    // The x target equals the 5 already reached, so x must hold still. Had the new tween started
    // from the original 0, x would be 2.5 at half time.
    Tween::moveTo(*o, {5, 10, 0}, {.time = 0.5f, .ease = EaseType::linear, .onComplete = TweenCall::on(t, "other")});
    frames(15);
    expectNear(o->transform().position(), {5, 5, 0}, 1e-3f, "from where the first had got to");
    // Runs past the end of the new tween and past the 30 frames the first had left, so a surviving
    // first tween would have called done().
    frames(60);
    EXPECT_EQ(o->transform().position(), glm::vec3(5, 10, 0));
    EXPECT_EQ(t.doneCalls, 0);
    EXPECT_EQ(t.otherCalls, 1);

    // Scale and punch drive the same property: the later one wins.
    Tween::punchScale(*o, {3, 3, 3});
    // Leaves the punch in mid swing, with 50 of its 60 frames still to go when the scale tween
    // takes over.
    frames(10);
    Tween::scaleTo(*o, {2, 2, 2}, {.time = 0.5f, .ease = EaseType::linear});
    frames(31);
    EXPECT_EQ(o->transform().localScale(), glm::vec3(2, 2, 2));
    // Outlasts what was left of the punch, which would otherwise disturb the scale again.
    frames(60);
    EXPECT_EQ(o->transform().localScale(), glm::vec3(2, 2, 2)) << "the punch is gone, not resumed";

    // Different properties run side by side.
    Tween::moveTo(*o, {0, 0, 0}, {.time = 0.5f, .ease = EaseType::linear});
    // Position and rotation are separate properties, so this must not replace the move started
    // just before.
    Tween::rotateTo(*o, {0, 90, 0}, {.time = 0.5f, .ease = EaseType::linear});
    frames(30);
    EXPECT_EQ(o->transform().position(), glm::vec3(0, 0, 0));
    EXPECT_NEAR(o->transform().eulerAngles().y, 90.0f, 1e-3f);
}

namespace {
// Asks for the same ping-pong scale every frame.
struct ZoomEveryFrame : Component {
    void onUpdate() override {
        // The request never changes, and it has to be recognised as the one already running. Taken
        // as new, it would start over from the current scale in every frame and get nowhere.
        Tween::scaleTo(gameObject(), {2, 2, 1}, {.time = 0.5f, .ease = EaseType::easeInOutBounce, .loop = LoopType::pingPong});
    }
};
}  // namespace

TEST_F(TweenTest, TheSameRequestEveryFrameKeepsTheRunningTweenGoing) {
    TypeRegistry::global().add<ZoomEveryFrame>("ZoomEveryFrame");
    GameObject* o = object("zoom");
    o->addComponent<ZoomEveryFrame>();
    // One frame starts the tween and 15 advance it, which is half of its 0.5 s. The next 15 bring
    // it to the top at 2, and 30 more bring it back to 1.
    frames(16);  // 0.25 s of the tween (its first frame goes to the first frame callback)
    EXPECT_NEAR(o->transform().localScale().x, 1.5f, 0.05f) << "easeInOutBounce passes 1.5 at half time";
    frames(15);
    EXPECT_NEAR(o->transform().localScale().x, 2.0f, 1e-3f);
    frames(30);
    EXPECT_NEAR(o->transform().localScale().x, 1.0f, 1e-3f) << "and back";
    // The request was made in all 61 frames and still only one tween exists.
    EXPECT_EQ(tweens.runner().count(), 1u);
}

TEST_F(TweenTest, StopEndsTweensWhereTheyAreWithoutCallingBack) {
    GameObject* a = object("a");
    GameObject* b = object("b");
    TweenTarget& ta = target(a);
    TweenId moveA = Tween::moveTo(*a, {6, 0, 0}, {.time = 1.0f, .ease = EaseType::linear, .onComplete = TweenCall::on(ta, "done")});
    Tween::scaleTo(*a, {3, 3, 3}, {.time = 1.0f, .ease = EaseType::linear});
    TweenId moveB = Tween::moveTo(*b, {6, 0, 0}, {.time = 1.0f, .ease = EaseType::linear});
    frames(30);
    // Stopping by object ends both the move and the scale of a, while stopping by id ends just the
    // one move of b.
    Tween::stop(*a);
    Tween::stop(moveB);
    // Taken after the stop, so the comparisons below show that nothing moves from here on, whether
    // back to the start or ahead to the target.
    glm::vec3 pa = a->transform().position(), sa = a->transform().localScale(), pb = b->transform().position();
    frames(60);
    EXPECT_EQ(a->transform().position(), pa);
    EXPECT_EQ(a->transform().localScale(), sa);
    EXPECT_EQ(b->transform().position(), pb);
    EXPECT_EQ(ta.doneCalls, 0);
    EXPECT_FALSE(Tween::isRunning(moveA));
    EXPECT_EQ(tweens.runner().count(), 0u);
}

// Only time scale 0 stops tweens (the run's pause flag is not theirs); a
// tween that ignores the time scale runs on.
TEST_F(TweenTest, TimeScaleZeroFreezesTweens) {
    GameObject* cam = object("Main Camera");
    GameObject* menu = object("menu");
    TweenTarget& t = target(cam);
    Tween::moveTo(*cam, {0, 4.3f, 0}, {.time = 1.0f, .ease = EaseType::linear, .onComplete = TweenCall::on(t, "done")});
    // The control for the test: it has the same length as the camera's move but must finish while
    // the time scale is zero.
    Tween::moveTo(*menu, {0, 10, 0}, {.time = 1.0f, .ease = EaseType::linear, .ignoreTimeScale = true});
    frames(30);
    engine.setTimeScale(0.0f);
    glm::vec3 held = cam->transform().position();
    // Two seconds of real time, well over the half second the menu has left.
    frames(120);
    EXPECT_EQ(cam->transform().position(), held);
    EXPECT_EQ(t.doneCalls, 0);
    EXPECT_EQ(menu->transform().position(), glm::vec3(0, 10, 0)) << "wall time goes on";
    engine.setTimeScale(1.0f);
    // The camera needs exactly its remaining 30 frames, so the 120 frozen ones counted for
    // nothing.
    frames(30);
    EXPECT_EQ(cam->transform().position(), glm::vec3(0, 4.3f, 0));
    EXPECT_EQ(t.doneCalls, 1);
}

TEST_F(TweenTest, ADelayedTweenStartsFromWhereTheObjectIsWhenTheDelayEnds) {
    GameObject* o = object("chopper", {0, 0, 0});
    Tween::moveTo(*o, {0, 4, 0}, {.time = 0.5f, .delay = 0.5f, .ease = EaseType::linear, .axes = Axes::Y});
    frames(15);
    // Moves the object during the delay. A start position taken at the request would now be wrong.
    o->transform().setPosition({0, 2, 0});
    frames(15);
    EXPECT_NEAR(o->transform().position().y, 2.0f, 1e-3f) << "still waiting";
    frames(15);
    // Half of the way from 2 to 4 is 3; starting from the original 0 would give 2.
    EXPECT_NEAR(o->transform().position().y, 3.0f, 1e-3f) << "half way from 2 to 4";
    frames(15);
    EXPECT_EQ(o->transform().position().y, 4.0f);
}

TEST_F(TweenTest, RotationsTakeTheShortWayRound) {
    GameObject* o = object("cam");
    // From 350 to 10 degrees the short way is +20 through 0, so half time is at 360, which is the
    // same as 0. The long way is -340 and would stand at 180.
    o->transform().setLocalEulerAngles({0, 350, 0});
    Tween::rotateTo(*o, {0, 10, 0}, {.time = 1.0f, .ease = EaseType::linear, .local = true});
    frames(30);
    float y = o->transform().localEulerAngles().y;
    // 0 and 360 are the same angle, and either reading is accepted.
    EXPECT_TRUE(std::abs(y) < 1e-2f || std::abs(y - 360.0f) < 1e-2f) << y;
    frames(30);
    EXPECT_NEAR(o->transform().localEulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(TweenTest, WorldAndLocalMovesUnderAParent) {
    GameObject* parent = object("truckcam", {10, 0, 0});
    // Placed at world 10 under a parent that is itself at 10, so both children start with local
    // position 0.
    GameObject* a = object("a", {10, 0, 0}, parent);
    GameObject* b = object("b", {10, 0, 0}, parent);
    Tween::moveTo(*a, {0, 0, 0}, {.time = 0.5f});
    // A local move along Z only: local x keeps its 0 although the world x stays 10.
    Tween::moveTo(*b, {0, 0, 2}, {.time = 0.5f, .local = true, .axes = Axes::Z});
    frames(30);
    EXPECT_EQ(a->transform().position(), glm::vec3(0, 0, 0));
    // To stand at world 0 under a parent at 10, the local x has to be -10.
    EXPECT_EQ(a->transform().localPosition(), glm::vec3(-10, 0, 0));
    EXPECT_EQ(b->transform().localPosition(), glm::vec3(0, 0, 2));
    EXPECT_EQ(b->transform().position(), glm::vec3(10, 0, 2));
}

TEST_F(TweenTest, FadeDrivesTheOpacityOfTheObjectAndItsChildren) {
    GameObject* story = object("story");
    TweenTarget& own = target(story);
    GameObject* line = object("line", {}, story);
    TweenTarget& child = target(line);
    // The child starts at half opacity, unlike its parent, so the check at half time can tell
    // following from fading on its own: from 0.5 to 0 it would be at 0.25 by then.
    child.colour = {0, 1, 0, 0.5f};
    Tween::fadeTo(*story, 0.0f, {.time = 2.5f, .ease = EaseType::linear, .onComplete = TweenCall::on(own, "done")});
    seconds(1.25f);
    EXPECT_NEAR(own.colour.w, 0.5f, 1e-3f);
    EXPECT_NEAR(child.colour.w, 0.5f, 1e-3f) << "children follow the object's opacity";
    EXPECT_EQ(glm::vec3(own.colour), glm::vec3(1.0f, 0.5f, 0.25f)) << "colour kept";
    seconds(1.25f);
    EXPECT_EQ(own.colour.w, 0.0f);
    EXPECT_EQ(child.colour.w, 0.0f);
    EXPECT_EQ(own.doneCalls, 1);

    // With nothing tintable on the object, fadeTo() returns an empty id and logs a line instead of
    // starting a tween.
    GameObject* bare = object("bare");
    EXPECT_FALSE(Tween::fadeTo(*bare, 1.0f));
    EXPECT_TRUE(Log::contains("TWEEN: [bare] has nothing that fades"));
}

// The completion call by name: checked when it is made, so a misspelt name
// is reported at once; an object-wide call reaches every component that
// answers it.
TEST_F(TweenTest, CompletionCallsByNameAreCheckedWhenMade) {
    GameObject* o = object("splash");
    TweenTarget& a = target(o);
    // A second component of the same type, so a call to the object has two receivers and a call to
    // one component can be told apart from it.
    TweenTarget& b = target(o);
    TweenCall bad = TweenCall::on(a, "dnoe");
    EXPECT_TRUE(bad.empty());
    EXPECT_TRUE(Log::contains("TWEEN: [splash] TweenTarget has no method 'dnoe' for a tween's completion call"));
    EXPECT_TRUE(TweenCall::on(*o, "nosuchmethod").empty());
    EXPECT_TRUE(Log::contains("TWEEN: [splash] no component answers 'nosuchmethod'"));

    // The empty call is handed over on purpose: a misspelt name costs the callback, not the
    // movement.
    Tween::moveTo(*o, {1, 0, 0}, {.time = 0.1f, .onComplete = bad});
    Tween::scaleTo(*o, {2, 2, 2}, {.time = 0.1f, .onComplete = TweenCall::on(*o, "done")});
    Tween::rotateTo(*o, {0, 45, 0}, {.time = 0.1f, .onComplete = TweenCall::on(b, "other")});
    // 0.1 s is 6 frames, so all three tweens have finished.
    frames(10);
    EXPECT_EQ(o->transform().position(), glm::vec3(1, 0, 0)) << "the tween still ran";
    EXPECT_EQ(a.doneCalls, 1);
    EXPECT_EQ(b.doneCalls, 1) << "an object-wide call reaches both";
    EXPECT_EQ(a.otherCalls, 0) << "a component call reaches that component only";
    EXPECT_EQ(b.otherCalls, 1);
}

TEST_F(TweenTest, TweensOfInactiveOrDestroyedObjectsEndSilently) {
    GameObject* chopper = object("chopper");
    TweenTarget& t = target(chopper);
    Tween::moveTo(*chopper, {0, 4, 0}, {.time = 3.0f, .ease = EaseType::linear, .onComplete = TweenCall::on(t, "done")});
    frames(30);
    chopper->setActive(false);  // back to its pool
    // One frame is run before asking, while the object is still inactive, so the service can
    // notice it and drop the tween.
    frames(1);
    EXPECT_FALSE(Tween::isTweening(*chopper));
    chopper->setActive(true);
    glm::vec3 p = chopper->transform().position();
    // Four seconds, longer than the whole 3 s tween, so a resumed one would have moved the object
    // and called back.
    frames(240);
    EXPECT_EQ(chopper->transform().position(), p) << "it does not resume";
    EXPECT_EQ(t.doneCalls, 0);
    GameObject* off = object("off");
    off->setActive(false);
    EXPECT_FALSE(Tween::moveTo(*off, {1, 1, 1})) << "an inactive object takes no tween";

    GameObject* gone = object("gone");
    Tween::moveTo(*gone, {5, 0, 0});
    // Destroyed before a single frame has run, so the service must let go of a tween that never
    // advanced.
    engine.destroy(gone);
    frames(2);
    EXPECT_EQ(tweens.runner().count(), 0u);
}

TEST_F(TweenTest, ZeroDurationLandsAtOnceAndDefaultsApply) {
    GameObject* o = object("o");
    TweenTarget& t = target(o);
    Tween::rotateTo(*o, {0, 90, 0}, {.time = 0.0f, .onComplete = TweenCall::on(t, "done")});
    // Even with no duration, the rotation and the callback are only checked after a frame has run.
    frames(1);
    EXPECT_NEAR(o->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(t.doneCalls, 1);
    // Defaults: 1 s, easeOutExpo (nearly there at half time).
    Tween::moveTo(*o, {10, 0, 0});
    frames(30);
    // The default curve at half time is 1 - 2^-5 = 0.96875, which puts x at 9.6875 on the way to
    // 10.
    EXPECT_NEAR(o->transform().position().x, 10.0f * (1.0f - std::pow(2.0f, -5.0f)), 1e-2f);
    frames(30);
    // Exactly 10, although the formula alone would give 1 - 2^-10 at the end and stop short of it.
    EXPECT_EQ(o->transform().position().x, 10.0f);
}
