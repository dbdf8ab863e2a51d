// The keyframe types on real scene objects, stepped through the scheduler.
#include <gtest/gtest.h>

#include <functional>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "AnimationFixture.h"
#include "animation/AnimMath.h"
#include "animation/DelayKeyframe.h"
#include "animation/EaseFloatKeyFrame.h"
#include "animation/MoveToKeyFrame.h"
#include "animation/RotateAroundKeyFrame.h"
#include "animation/RotateToKeyFrame.h"
#include "animation/ScaleToKeyFrame.h"
#include "animation/SequenceKeyFrame.h"
#include "animation/SimultaneousKeyFrame.h"
#include "animation/SleepKeyFrame.h"
#include "animation/TimeKeyFrame.h"

using namespace gr;
using gr::testing::AnimationFixture;

namespace {

// The float is what EaseFloatKeyFrame can drive; the int is there to be refused for its type.
struct Gauge : Component {
    float level = 0.0f;
    int notches = 0;
};

// The tests read two things: the box's transform, and finished, which holds the ids from Finished
// in the order they were raised. Order matters in the comparisons, for instance a member before
// its sequence.
class KeyframesTest : public AnimationFixture {
protected:
    void SetUp() override {
        AnimationFixture::SetUp();
        // EaseFloatKeyFrame is given its field by name, so the names must be registered first.
        // With notches registered too, its refusal is about the type and not about an unknown
        // name.
        TypeRegistry::global().add<Gauge>("Gauge").field("level", &Gauge::level).field("notches", &Gauge::notches);
        animate->Finished.subscribe([this](int id) { finished.push_back(id); });
        box = object("box");
    }
    // Builds a rate move without starting it; the caller hands it to StartKeyFrame or to a
    // sequence. speed is the share of the way covered per second, so 2 means 0.5 s and 4 means
    // 0.25 s, whatever the distance.
    Animate::KeyFrame move(int id, const glm::vec3& dst, float speed) {
        return std::make_shared<MoveToKeyFrame>(id, box->transform(), dst, speed);
    }
    glm::vec3 pos() const { return box->transform().localPosition(); }

    GameObject* box = nullptr;
    std::vector<int> finished;
};

void expectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

// Elapsed grows by 2 * 0.125 = 0.25 a frame. Steps that are exact in binary make it land on 1
// precisely, which is what separates "reached" from "passed". The fifth update takes it to 1.25,
// yet the position stays at the destination.
TEST_F(KeyframesTest, RateMoveArrivesThenCompletesOnceElapsedExceedsOne) {
    animate->StartKeyFrame(move(1, glm::vec3(4, 0, 0), 2.0f));
    frames(4, 0.125f);  // Elapsed reaches exactly 1 after 0.5 s
    expectNear(pos(), glm::vec3(4, 0, 0));
    EXPECT_TRUE(finished.empty()) << "Elapsed is 1, not above it";
    frame(0.125f);
    EXPECT_EQ(finished, (std::vector<int>{1}));
    expectNear(pos(), glm::vec3(4, 0, 0));
}

// Elapsed stays at 0 however long it runs, so such a keyframe remains in the list until it is
// stopped or replaced.
TEST_F(KeyframesTest, RateMoveWithSpeedZeroNeverCompletes) {
    animate->StartKeyFrame(move(1, glm::vec3(4, 0, 0), 0.0f));
    frames(50, 0.1f);
    EXPECT_TRUE(animate->IsPlaying(1));
    expectNear(pos(), glm::vec3(0));
}

// The eased form fixes its start when built, unlike the rate form. From (0, 0, 0) the first eased
// frame gives 10 * 0.125 = 1.25; a start read after the delay would give x = 3 + 7 * 0.125 =
// 3.875. Nothing is written during the delay, so the outside move to (3, 3, 3) stands until then.
TEST_F(KeyframesTest, EasedMoveWaitsItsDelayThenEasesFromWhereItWasBuilt) {
    animate->MoveTo(1, box->transform(), glm::vec3(10, 0, 0), 1.0f, 0.5f, Ease::Linear);
    box->transform().setPosition(glm::vec3(3, 3, 3));  // moved by someone else after the keyframe was built
    frames(4, 0.125f);                                 // to 0.5 s: the delay is not yet past
    expectNear(pos(), glm::vec3(3, 3, 3));
    frame(0.125f);  // 0.625 s: 0.125 s into a 1 s linear ease from (0, 0, 0)
    expectNear(pos(), glm::vec3(1.25f, 0, 0));
    frames(7, 0.125f);  // 1.5 s: the end, not yet past it
    expectNear(pos(), glm::vec3(10, 0, 0));
    EXPECT_TRUE(finished.empty());
    frame(0.125f);
    EXPECT_EQ(finished, (std::vector<int>{1}));
    EXPECT_EQ(pos(), glm::vec3(10, 0, 0)) << "the destination exactly";
}

// With no duration, the first update past the delay both writes the destination and completes. The
// delay must be passed, not just reached: after two frames of 0.125 s the scale still waits at
// exactly 0.25 s.
TEST_F(KeyframesTest, EasedKeyframeOfDurationZeroJumpsAfterItsDelay) {
    animate->MoveTo(1, box->transform(), glm::vec3(5, 0, 0), 0.0f, 0.0f, Ease::EaseOutBounce);
    frame(0.1f);
    EXPECT_EQ(pos(), glm::vec3(5, 0, 0));
    EXPECT_EQ(finished, (std::vector<int>{1}));

    GameObject* other = object("other");
    animate->ScaleTo(2, other->transform(), glm::vec3(3), 0.0f, 0.25f, Ease::Linear);
    frames(2, 0.125f);
    EXPECT_EQ(other->transform().localScale(), glm::vec3(1)) << "still in its delay";
    frame(0.125f);
    EXPECT_EQ(other->transform().localScale(), glm::vec3(3));
    EXPECT_EQ(finished, (std::vector<int>{1, 2}));
}

TEST_F(KeyframesTest, EasedRotationEndsOnTheDestinationAngles) {
    animate->RotateTo(1, box->transform(), glm::vec3(0, 90, 0), 0.5f, 0.0f, Ease::EaseInOutQuad);
    // At 0.375 of 0.5 s the rotation is under way; two more frames reach 0.5 s and then pass it,
    // which completes it.
    frames(3, 0.125f);
    float mid = box->transform().eulerAngles().y;
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 90.0f);
    frames(2, 0.125f);
    EXPECT_EQ(finished, (std::vector<int>{1}));
    EXPECT_NEAR(box->transform().eulerAngles().y, 90.0f, 1e-3f);
}

// A running eased keyframe on a transform gives way to a new one of its own
// kind on its object and to nothing else: not another kind on that object (a
// move and a scale ease the same kind of tween), nor its kind on another object.
TEST_F(KeyframesTest, AnEasedTransformKeyframeGivesWayOnlyToItsOwnKindOnItsObject) {
    enum Kind { Move, Rotate, Scale };
    const char* names[] = {"move", "rotate", "scale"};
    // The arguments with a delay and an Ease select the eased overloads; calls that end with a
    // speed make rate keyframes. The ids are always 1 and 2, so a replacement here is never due to
    // equal ids.
    auto start = [&](Kind k, GameObject* o, int id) {
        switch (k) {
            case Move: return animate->MoveTo(id, o->transform(), glm::vec3(1, 2, 3), 1.0f, 0.0f, Ease::Linear);
            case Rotate: return animate->RotateTo(id, o->transform(), glm::vec3(0, 45, 0), 1.0f, 0.0f, Ease::Linear);
            case Scale: return animate->ScaleTo(id, o->transform(), glm::vec3(2), 1.0f, 0.0f, Ease::Linear);
        }
        return Animate::KeyFrame{};
    };
    struct Case {
        Kind first, second;
        bool sameObject, replaced;
    };
    // Each row gives the running kind, the new kind, whether both act on one object, and whether
    // the first must go. Only equal kinds on the same object replace.
    const Case cases[] = {
        {Move, Move, true, true},    {Rotate, Rotate, true, true}, {Scale, Scale, true, true}, {Move, Scale, true, false},
        {Scale, Move, true, false},  {Move, Rotate, true, false},  {Rotate, Scale, true, false}, {Move, Move, false, false},
        {Scale, Scale, false, false},
    };
    GameObject* other = object("other");
    for (const Case& c : cases) {
        // Clears what the previous row left running; otherwise the size check below would count
        // it.
        animate->StopAll();
        Animate::KeyFrame first = start(c.first, box, 1);
        start(c.second, c.sameObject ? box : other, 2);
        const std::string what = std::string(names[c.first]) + " then " + names[c.second] + (c.sameObject ? " on one object" : " on two");
        EXPECT_EQ(animate->IsPlaying(*first), !c.replaced) << what;
        // No frame runs in this loop, so a size of 1 means the old keyframe left the list during
        // the start call itself.
        EXPECT_EQ(animate->Animations.size(), c.replaced ? 1u : 2u) << what;
    }
    EXPECT_TRUE(finished.empty()) << "a replaced keyframe raises no Finished";
}

// Keyframe 4 has nothing to fade from the outset, so the first update completes it. The other
// three keep running until the box is really gone, then complete in the order they were started;
// the rotation does so although its 0.5 s delay is not over.
TEST_F(KeyframesTest, AnEasedKeyframeWhoseTargetIsGoneCompletesInItsNextUpdate) {
    animate->MoveTo(1, box->transform(), glm::vec3(5, 0, 0), 1.0f, 0.0f, Ease::Linear);
    animate->RotateTo(2, box->transform(), glm::vec3(0, 90, 0), 1.0f, 0.5f, Ease::Linear);  // still in its delay
    animate->ScaleTo(3, box->transform(), glm::vec3(3), 1.0f, 0.0f, Ease::Linear);
    animate->AlphaTo(4, nullptr, 0.0f, 1.0f, 0.0f, Ease::Linear);  // a fade of no material
    frame(0.1f);
    EXPECT_EQ(finished, (std::vector<int>{4}));
    engine->destroy(box);
    frame(0.1f);  // destroyed at the end of this frame
    frame(0.1f);
    EXPECT_EQ(finished, (std::vector<int>{4, 1, 2, 3}));
    EXPECT_TRUE(animate->Animations.empty());
}

// At exactly 1 s DelayKeyframe is done, because reaching its time is enough, while SleepKeyFrame
// must pass it and so needs the next update.
TEST_F(KeyframesTest, SleepRunsOneFrameLongerThanDelay) {
    animate->StartKeyFrame(std::make_shared<DelayKeyframe>(1, 1.0f));
    animate->StartKeyFrame(std::make_shared<SleepKeyFrame>(2, 1.0f));
    frames(4, 0.25f);  // a frame ends exactly at 1 s
    EXPECT_EQ(finished, (std::vector<int>{1}));
    frame(0.25f);
    EXPECT_EQ(finished, (std::vector<int>{1, 2}));
}

// Each member gains 4 * 0.0625 = 0.25 a frame, reaches 1 in its fourth update and completes in its
// fifth. Three members therefore take 15 frames, and the sequence raises its own id right after
// its last member, in the same frame.
TEST_F(KeyframesTest, SequenceOfThreeRaisesFourFinished) {
    auto seq = animate->PlaySequence(10, {move(11, glm::vec3(1, 0, 0), 4.0f), move(12, glm::vec3(1, 1, 0), 4.0f),
                                          move(13, glm::vec3(1, 1, 1), 4.0f)});
    frames(5, 0.0625f);  // Elapsed passes 1 in the fifth update
    EXPECT_EQ(finished, (std::vector<int>{11}));
    expectNear(pos(), glm::vec3(1, 0, 0));
    frame(0.0625f);
    EXPECT_NEAR(pos().y, 0.25f, 1e-5f) << "the next member starts on completion and updates in the next frame";
    frames(4, 0.0625f);
    EXPECT_EQ(finished, (std::vector<int>{11, 12}));
    frames(5, 0.0625f);
    EXPECT_EQ(finished, (std::vector<int>{11, 12, 13, 10}));
    expectNear(pos(), glm::vec3(1, 1, 1));
    EXPECT_FALSE(animate->IsPlaying(*seq));
}

// A stop request does not cut the running member short: 11 goes on to its fifth update, then the
// sequence finishes without starting 12.
TEST_F(KeyframesTest, StopSequenceEndsTheSequenceAfterTheMemberThatCompletes) {
    animate->PlaySequence({move(11, glm::vec3(1, 0, 0), 4.0f), move(12, glm::vec3(9, 9, 9), 4.0f)});
    frames(2, 0.0625f);
    // The flag is static, so it is not tied to this sequence. It has to be reset once used, or it
    // would end the next sequence as well.
    Animate::StopSequence = true;
    frames(3, 0.0625f);
    EXPECT_EQ(finished, (std::vector<int>{11, -1})) << "the sequence without an id finishes as -1";
    EXPECT_FALSE(Animate::StopSequence) << "the flag is used up";
    // Ten more frames would be enough for member 12 to bring the box to (9, 9, 9) had it been
    // started.
    frames(10, 0.0625f);
    expectNear(pos(), glm::vec3(1, 0, 0));
}

// The ids differ, so the match comes from both moving the same box. The whole sequence leaves the
// list, not just member 11; otherwise 12 could start later and pull the box away from the new
// move.
TEST_F(KeyframesTest, ANewMoveOfTheObjectReplacesTheWholeSequence) {
    animate->PlaySequence(10, {move(11, glm::vec3(1, 0, 0), 1.0f), move(12, glm::vec3(2, 0, 0), 1.0f)});
    frame(0.1f);
    animate->MoveTo(20, box->transform(), glm::vec3(0, 5, 0), 1.0f);
    EXPECT_FALSE(animate->IsPlaying(10));
    EXPECT_TRUE(animate->IsPlaying(20));
    EXPECT_TRUE(finished.empty());
}

// Speeds 1 and 0.5 make the moves last 1 s and 2 s. The group stays until its slowest member has
// completed: 31 finishes at 1.25 s, then 32 and the group's own 30 both at 2.25 s, the member
// first.
TEST_F(KeyframesTest, SimultaneousMovesOfOneAndTwoSeconds) {
    GameObject* other = object("other");
    auto both = std::make_shared<SimultaneousKeyFrame>(
        30, std::vector<Animate::KeyFrame>{move(31, glm::vec3(1, 0, 0), 1.0f),
                                           std::make_shared<MoveToKeyFrame>(32, other->transform(), glm::vec3(2, 0, 0), 0.5f)});
    animate->StartKeyFrame(both);
    frames(4, 0.25f);
    EXPECT_TRUE(finished.empty()) << "1 s reached, not passed";
    frame(0.25f);
    EXPECT_EQ(finished, (std::vector<int>{31}));
    frames(3, 0.25f);
    EXPECT_EQ(finished, (std::vector<int>{31}));
    frame(0.25f);
    EXPECT_EQ(finished, (std::vector<int>{31, 32, 30}));
    expectNear(other->transform().localPosition(), glm::vec3(2, 0, 0));
}

TEST_F(KeyframesTest, TimeKeyFrameStartsItsInnerKeyframeAfterTheWait) {
    animate->PlayTimeKeyFrame(40, 0.5f, move(41, glm::vec3(2, 0, 0), 2.0f));
    frames(2, 0.25f);
    expectNear(pos(), glm::vec3(0));
    frame(0.25f);  // Elapsed passes 0.5: the move starts, first update next frame
    expectNear(pos(), glm::vec3(0));
    // The first update of the inner move covers 2 * 0.25 = 0.5 of the way to x = 2, hence 1. The
    // next two bring its Elapsed to 1 and then 1.5, which completes it.
    frame(0.25f);
    expectNear(pos(), glm::vec3(1, 0, 0));
    frames(2, 0.25f);
    EXPECT_EQ(finished, (std::vector<int>{40})) << "the inner keyframe's result is the time keyframe's";
}

// The sequence stays on the timed member through both the wait and the inner move, so 43 starts
// from (3, 0, 0) and not earlier. The inner id 42 is not raised; 41 stands for it.
TEST_F(KeyframesTest, TimeKeyFrameInsideASequenceGoesOnRunningItsInnerKeyframe) {
    auto timed = std::make_shared<TimeKeyFrame>(41, 0.2f, move(42, glm::vec3(3, 0, 0), 4.0f));
    animate->PlaySequence(40, {timed, move(43, glm::vec3(3, 3, 0), 4.0f)});
    frames(20, 0.1f);
    EXPECT_EQ(finished, (std::vector<int>{41, 43, 40}));
    expectNear(pos(), glm::vec3(3, 3, 0));
}

TEST_F(KeyframesTest, TimeKeyFrameReplacesAnEqualRunningKeyframeWhenItStarts) {
    // At speed 0.1 this move needs 10 s, so it cannot have ended by itself when it is found gone
    // after 0.3 s.
    animate->MoveTo(1, box->transform(), glm::vec3(0, 100, 0), 0.1f);
    animate->PlayTimeKeyFrame(2, 0.2f, move(3, glm::vec3(5, 0, 0), 1.0f));
    EXPECT_TRUE(animate->IsPlaying(1)) << "not equal to a keyframe that has not started";
    frames(3, 0.1f);
    EXPECT_FALSE(animate->IsPlaying(1)) << "stopped and removed when the inner move started";
    EXPECT_TRUE(animate->IsPlaying(2));
    EXPECT_TRUE(finished.empty());
    frames(20, 0.1f);
    EXPECT_EQ(finished, (std::vector<int>{2}));
    expectNear(pos(), glm::vec3(5, 0, 0));
    // If the old move were still running it would raise y by 100 * 0.1 * 0.1 = 1 each frame, so
    // these five frames would show it.
    frames(5, 0.1f);
    expectNear(pos(), glm::vec3(5, 0, 0), 1e-6f);  // the old move no longer runs
}

TEST_F(KeyframesTest, RotateScaleAndRotateAroundSnapToTheirTargets) {
    GameObject* spinner = object("spinner");
    glm::quat target = glm::angleAxis(glm::radians(120.0f), glm::vec3(0, 1, 0));
    animate->RotateTo(1, spinner->transform(), target, 2.0f);
    animate->ScaleTo(2, box->transform(), glm::vec3(2, 3, 4), 2.0f);
    GameObject* arm = object("arm");
    arm->transform().setPosition(glm::vec3(1, 0, 0));
    animate->RotateAroundLerp(3, arm->transform(), glm::vec3(0), glm::vec3(0, 0, 1), 90.0f, 5.0f);
    // 10 s leaves ample time for all three. Only the number of finished ids is checked, because
    // the order of arrival is not the point here.
    frames(200, 0.05f);
    EXPECT_EQ(finished.size(), 3u);
    EXPECT_EQ(spinner->transform().localRotation(), target) << "set exactly on arrival";
    EXPECT_EQ(box->transform().localScale(), glm::vec3(2, 3, 4));
    // (1, 0, 0) turned by 90 degrees about z is (0, 1, 0). The orbit is compared with a tolerance,
    // unlike the rotation and scale above, which must equal their targets exactly.
    glm::vec3 expected = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)) * glm::vec3(1, 0, 0);
    expectNear(arm->transform().position(), expected, 1e-3f);
}

TEST_F(KeyframesTest, AKeyframeWhoseObjectIsGoneCompletes) {
    // At speed 0.5 the move would need 2 s, so completing by 0.3 s can only come from the loss of
    // the box.
    animate->MoveTo(1, box->transform(), glm::vec3(5, 0, 0), 0.5f);
    frame(0.1f);
    engine->destroy(box);
    frame(0.1f);  // destroyed at the end of this frame
    frame(0.1f);
    EXPECT_EQ(finished, (std::vector<int>{1}));
    EXPECT_TRUE(animate->Animations.empty());
}

// The rate keyframes on a transform (move, rotate, scale) take their start
// from the object when they start, not when they are built, and advance by
// Speed per second of frame time; once the object is gone they complete in
// their next update.
TEST_F(KeyframesTest, ARateTransformKeyframeStartsFromTheObjectAtStartAndEndsWithIt) {
    const glm::vec3 yAxis(0, 1, 0);
    auto turn = [&](float degrees) { return glm::angleAxis(glm::radians(degrees), yAxis); };
    // One row per kind, so the same steps serve all three: build the keyframe, change the object,
    // start it, then measure how far it is from the expected halfway state.
    struct Case {
        const char* name;
        std::function<Animate::KeyFrame(Transform&)> build;        // at speed 2: halfway after 0.25 s
        std::function<void(Transform&)> setStart;                  // after building, before starting
        std::function<float(const Transform&)> distanceFromHalfway;
    };
    // Halfway values follow from the start set after building: move 2 to 6 gives 4, rotate 20 to
    // 100 degrees gives 60, scale 2 to 4 gives 3. A start taken when built would give 3, 50
    // degrees and 2.5 instead, and the distance check would fail.
    const Case cases[] = {
        {"move", [](Transform& t) { return std::make_shared<MoveToKeyFrame>(1, t, glm::vec3(6, 0, 0), 2.0f); },
         [](Transform& t) { t.setLocalPosition(glm::vec3(2, 0, 0)); },
         [](const Transform& t) { return glm::length(t.localPosition() - glm::vec3(4, 0, 0)); }},
        {"rotate", [&](Transform& t) { return std::make_shared<RotateToKeyFrame>(2, t, turn(100.0f), 2.0f); },
         [&](Transform& t) { t.setLocalRotation(turn(20.0f)); },
         [&](const Transform& t) { return animmath::angleBetween(t.localRotation(), turn(60.0f)); }},
        {"scale", [](Transform& t) { return std::make_shared<ScaleToKeyFrame>(3, t, glm::vec3(4), 2.0f); },
         [](Transform& t) { t.setLocalScale(glm::vec3(2)); },
         [](const Transform& t) { return glm::length(t.localScale() - glm::vec3(3)); }},
    };
    for (const Case& c : cases) {
        finished.clear();
        GameObject* o = object(c.name);
        Animate::KeyFrame k = c.build(o->transform());
        // Must stay between building and starting, as this order is what tells the two possible
        // moments of reading the start apart.
        c.setStart(o->transform());
        animate->StartKeyFrame(k);
        frame(0.25f);
        EXPECT_NEAR(c.distanceFromHalfway(o->transform()), 0.0f, 1e-3f) << c.name;
        // Only half done, the keyframe is cut off by the loss of its object; it still gets one
        // ordinary update before that takes effect.
        engine->destroy(o);
        frame(0.1f);  // destroyed at the end of this frame
        EXPECT_TRUE(finished.empty()) << c.name;
        frame(0.1f);
        EXPECT_EQ(finished, (std::vector<int>{k->GetId()})) << c.name;
        EXPECT_TRUE(animate->Animations.empty()) << c.name;
    }
}

// A running rate keyframe on a transform gives way to a new one of its own
// kind on its object and to nothing else: every pair of kinds, on one object
// and on two.
TEST_F(KeyframesTest, ARateTransformKeyframeGivesWayOnlyToItsOwnKindOnItsObject) {
    struct Kind {
        const char* name;
        std::function<Animate::KeyFrame(Animate&, Transform&, int)> start;
    };
    const Kind kinds[] = {
        {"move", [](Animate& a, Transform& t, int id) { return a.MoveTo(id, t, glm::vec3(1, 2, 3), 0.5f); }},
        {"rotate", [](Animate& a, Transform& t, int id) { return a.RotateTo(id, t, glm::angleAxis(1.0f, glm::vec3(0, 1, 0)), 0.5f); }},
        {"scale", [](Animate& a, Transform& t, int id) { return a.ScaleTo(id, t, glm::vec3(2), 0.5f); }},
    };
    GameObject* other = object("other");
    for (const Kind& running : kinds) {
        for (const Kind& next : kinds) {
            for (bool sameObject : {true, false}) {
                animate->StopAll();
                Animate::KeyFrame first = running.start(*animate, box->transform(), 1);
                Animate::KeyFrame second = next.start(*animate, (sameObject ? box : other)->transform(), 2);
                // Both loops take references into the same array, so equal addresses mean the same
                // kind. Copies in the loops would make this always false.
                const bool replaced = &running == &next && sameObject;
                const std::string what = std::string(running.name) + " then " + next.name + (sameObject ? " on one object" : " on two");
                EXPECT_EQ(animate->IsPlaying(*first), !replaced) << what;
                // Whatever happens to the first keyframe, the new one must be running, even when
                // it has just pushed out its own kind.
                EXPECT_TRUE(animate->IsPlaying(*second)) << what;
            }
        }
    }
    EXPECT_TRUE(finished.empty()) << "a replaced keyframe raises no Finished";
}

TEST_F(KeyframesTest, EaseFloatKeyFrameEasesARegisteredFloatField) {
    Gauge& g = box->addComponent<Gauge>();
    animate->StartKeyFrame(std::make_shared<EaseFloatKeyFrame>(1, "level", g, 2.0f, 6.0f, 1.0f, Ease::EaseInQuad));
    frame(0.5f);
    EXPECT_FLOAT_EQ(g.level, 3.0f) << "2 + 4 * 0.5^2";
    // Elapsed time now equals the duration: the end value is written, but completion waits for the
    // next update, which leaves the value at 6 and does not overshoot.
    frame(0.5f);
    EXPECT_FLOAT_EQ(g.level, 6.0f);
    EXPECT_TRUE(finished.empty()) << "at the duration, not past it";
    frame(0.25f);
    EXPECT_FLOAT_EQ(g.level, 6.0f);
    EXPECT_EQ(finished, (std::vector<int>{1}));
}

TEST_F(KeyframesTest, EaseFloatKeyFrameWithAnEaseOutsideTheFourEasesLinearly) {
    Gauge& g = box->addComponent<Gauge>();
    animate->StartKeyFrame(std::make_shared<EaseFloatKeyFrame>(1, "level", g, 0.0f, 8.0f, 1.0f, Ease::EaseOutBounce));
    // The complaint is there before any frame has run and names the ease by its number. The
    // keyframe is still accepted and runs linearly: 8 * 0.25 = 2.
    EXPECT_TRUE(Log::contains("ANIMATE: [box] EaseFloatKeyFrame: ease 38 is not one of Linear, EaseInQuad, EaseOutQuad, EaseInOutQuad"));
    frame(0.25f);
    EXPECT_FLOAT_EQ(g.level, 2.0f);
}

// An unknown name and a registered field of the wrong type get the same message. Neither keyframe
// is left hanging in the list: both complete in the first update, where a working linear ease
// would have written 0.8.
TEST_F(KeyframesTest, EaseFloatKeyFrameWithAFieldTheTargetDoesNotHave) {
    Gauge& g = box->addComponent<Gauge>();
    animate->StartKeyFrame(std::make_shared<EaseFloatKeyFrame>(1, "levle", g, 0.0f, 8.0f, 1.0f, Ease::Linear));
    animate->StartKeyFrame(std::make_shared<EaseFloatKeyFrame>(2, "notches", g, 0.0f, 8.0f, 1.0f, Ease::Linear));
    EXPECT_TRUE(Log::contains("ANIMATE: [box] EaseFloatKeyFrame: 'levle' is not a float field of Gauge"));
    EXPECT_TRUE(Log::contains("ANIMATE: [box] EaseFloatKeyFrame: 'notches' is not a float field of Gauge"));
    frame(0.1f);
    EXPECT_EQ(finished, (std::vector<int>{1, 2})) << "they complete at once, writing nothing";
    EXPECT_EQ(g.level, 0.0f);
    EXPECT_EQ(g.notches, 0);
}
