// The scheduler: starting, replacing, stopping, the walk and Finished.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "animation/Animate.h"
#include "animation/CommandGroupKeyFrame.h"
#include "animation/DelayKeyframe.h"
#include "animation/InvokeDelagate.h"
#include "animation/MoveToKeyFrame.h"
#include "animation/SetLocalPosition.h"

using namespace gr;
using gr::testing::AnimationFixture;

namespace {

// A keyframe that runs a given number of updates and writes down what the
// scheduler does with it. Two of them are equal when they share a target name.
struct Probe : Animate::IAnimateKeyFrame {
    // The count of updates includes the completing one: with 2 the first Update() returns true and
    // the second false, and with 1 the first call already completes.
    Probe(std::vector<std::string>& log, std::string name, int id, int updates, std::string target = "")
        : log(log), name(std::move(name)), id(id), updatesLeft(updates), target(std::move(target)) {}
    void Start() override { log.push_back(name + ":start"); }
    void Stop() override { log.push_back(name + ":stop"); }
    bool Update() override {
        log.push_back(name + ":update");
        return --updatesLeft > 0;
    }
    // An empty target matches nothing, not even the same probe, so a probe without a target takes
    // no part in replacement by equality. Tests that pass such a probe to StopKeyFrame or
    // IsPlaying expect it to be found by other means than IsEqual.
    bool IsEqual(const Animate::IAnimateKeyFrame& obj) const override {
        auto* p = dynamic_cast<const Probe*>(&obj);
        return p && !target.empty() && p->target == target;
    }
    int GetId() const override { return id; }

    // One log is shared by the probes of a test, so the order of its entries also shows the order
    // between keyframes.
    std::vector<std::string>& log;
    std::string name;
    int id;
    int updatesLeft;
    std::string target;
};

class AnimateTest : public AnimationFixture {
protected:
    std::shared_ptr<Probe> probe(std::string name, int id, int updates, std::string target = "") {
        return std::make_shared<Probe>(log, std::move(name), id, updates, std::move(target));
    }
    // The finished list is filled only after this call, so a test that expects it to stay empty
    // must listen first, or the check proves nothing.
    void listen() {
        animate->Finished.subscribe([this](int id) { finished.push_back(id); });
    }
    // Hands over the log and leaves it empty, so an expectation covers just what happened since
    // the previous take().
    std::vector<std::string> take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
    std::vector<int> finished;
};

}  // namespace

TEST_F(AnimateTest, InstanceFindsTheSchedulerOrSaysThereIsNone) {
    EXPECT_EQ(Animate::Instance(), animate);
    engine->destroy(&animate->gameObject());
    // The zero-length frame lets the destruction take effect before the lookup is repeated.
    frame(0);
    // Older lines are dropped so that the message found below must come from this lookup.
    Log::clearRecent();
    EXPECT_EQ(Animate::Instance(), nullptr);
    EXPECT_TRUE(Log::contains("Could not locate an Animate object. You have to have exactly one Animate in the scene."));
    Animate* again = &object("Animate2")->addComponent<Animate>();
    EXPECT_EQ(Animate::Instance(), again) << "the search runs again at the next call";
}

// The probe's count goes 2, 1, 0: the first frame leaves it running, and the second must update,
// stop, report and remove it within that one frame.
TEST_F(AnimateTest, KeyframeRunsUntilItCompletesThenStopsAndFinishes) {
    listen();
    animate->StartKeyFrame(probe("a", 7, 2));
    EXPECT_EQ(take(), (std::vector<std::string>{"a:start"})) << "no update before the next scheduler frame";
    frame(0.1f);
    EXPECT_EQ(take(), (std::vector<std::string>{"a:update"}));
    EXPECT_TRUE(animate->IsPlaying(7));
    frame(0.1f);
    EXPECT_EQ(take(), (std::vector<std::string>{"a:update", "a:stop"}));
    EXPECT_EQ(finished, (std::vector<int>{7}));
    EXPECT_FALSE(animate->IsPlaying(7));
    EXPECT_TRUE(animate->Animations.empty());
}

// The probe aimed at "crate" differs in target, so it must stay; it moves up to index 0 when "old"
// leaves, with "new" behind it at 1.
TEST_F(AnimateTest, AnEqualKeyframeIsReplacedWithoutFinished) {
    listen();
    animate->StartKeyFrame(probe("old", 1, 100, "truck"));
    animate->StartKeyFrame(probe("other", 2, 100, "crate"));
    frame(0.1f);
    take();
    animate->StartKeyFrame(probe("new", 3, 100, "truck"));
    EXPECT_EQ(take(), (std::vector<std::string>{"old:stop", "new:start"}));
    EXPECT_TRUE(finished.empty());
    EXPECT_FALSE(animate->IsPlaying(1));
    ASSERT_EQ(animate->Animations.size(), 2u);
    EXPECT_EQ(animate->Animations[1]->GetId(), 3) << "the new keyframe goes to the end";
}

TEST_F(AnimateTest, MoveToReplacesARunningMoveAndStartsFromWhereTheObjectIs) {
    listen();
    GameObject* box = object("box");
    animate->MoveTo(1, box->transform(), glm::vec3(10, 0, 0), 1.0f);
    frames(5, 0.1f);
    const float x = box->transform().localPosition().x;
    EXPECT_NEAR(x, 5.0f, 1e-4f);
    auto second = animate->MoveTo(2, box->transform(), glm::vec3(x, 10, 0), 1.0f);
    EXPECT_FALSE(animate->IsPlaying(1));
    EXPECT_TRUE(finished.empty()) << "a replaced keyframe raises no Finished";
    frame(0.1f);
    EXPECT_NEAR(box->transform().localPosition().x, x, 1e-4f) << "no fight between two moves";
    EXPECT_NEAR(box->transform().localPosition().y, 1.0f, 1e-4f) << "from the position it had, not from the first move's start";
    EXPECT_NEAR(static_cast<MoveToKeyFrame&>(*second).StartPos.x, x, 1e-4f);
}

TEST_F(AnimateTest, TwoKeyframesWithOneId) {
    animate->StartKeyFrame(probe("a", 5, 2));
    animate->StartKeyFrame(probe("b", 5, 4));
    // Two updates use up a's count while b has two left, so the id they share must still count as
    // playing.
    frames(2, 0.1f);
    EXPECT_TRUE(animate->IsPlaying(5)) << "b still runs";
    animate->Stop(5);
    EXPECT_FALSE(animate->IsPlaying(5));
    animate->StartKeyFrame(probe("c", 5, 100));
    animate->StartKeyFrame(probe("d", 6, 100));
    animate->StartKeyFrame(probe("e", 5, 100));
    take();
    // The probe d sits between c and e in the list, so stopping id 5 has to pass over it and still
    // reach e.
    animate->Stop(5);
    EXPECT_EQ(take(), (std::vector<std::string>{"c:stop", "e:stop"})) << "every keyframe of the id, in list order";
    EXPECT_TRUE(animate->IsPlaying(6));
}

// The single update completes the probe, so both answers are taken while Finished is being raised;
// the keyframe may leave the list only after that.
TEST_F(AnimateTest, IsPlayingHoldsInsideFinished) {
    auto k = probe("a", 9, 1);
    bool playingById = false, playingByObject = false;
    animate->Finished.subscribe([&](int id) {
        playingById = animate->IsPlaying(id);
        playingByObject = animate->IsPlaying(*k);
    });
    animate->StartKeyFrame(k);
    frame(0.1f);
    EXPECT_TRUE(playingById);
    EXPECT_TRUE(playingByObject);
    EXPECT_FALSE(animate->IsPlaying(9));
}

// The handler adds to the list while the scheduler is walking it, so the walk must cope with
// growth and reach the new entry, which loses no frame between the two.
TEST_F(AnimateTest, KeyframesStartedFromFinishedRunInTheSameWalk) {
    animate->Finished.subscribe([&](int id) {
        if (id == 1) animate->StartKeyFrame(probe("next", 2, 5));
    });
    animate->StartKeyFrame(probe("first", 1, 1));
    take();
    frame(0.1f);
    EXPECT_EQ(take(), (std::vector<std::string>{"first:update", "first:stop", "next:start", "next:update"}));
}

TEST_F(AnimateTest, InstantKeyframesFinishInTheFirstUpdate) {
    listen();
    GameObject* box = object("box");
    std::vector<std::pair<int, int>> invoked;
    animate->StartKeyFrame(std::make_shared<CommandGroupKeyFrame>(
        3, std::vector<Animate::Command>{std::make_shared<SetLocalPosition>(box->transform(), glm::vec3(1, 2, 3))}));
    EXPECT_EQ(box->transform().localPosition(), glm::vec3(1, 2, 3)) << "commands run when the group starts";
    animate->StartKeyFrame(std::make_shared<InvokeDelagate>(
        4, [&](int id, const std::any& p) { invoked.emplace_back(id, std::any_cast<int>(p)); }, std::any(42)));
    // Unlike a group's commands, the callback waits for the first update, so nothing has been
    // invoked yet.
    EXPECT_TRUE(invoked.empty());
    frame(0.1f);
    EXPECT_EQ(invoked, (std::vector<std::pair<int, int>>{{4, 42}}));
    EXPECT_EQ(finished, (std::vector<int>{3, 4}));
}

TEST_F(AnimateTest, StopKeyFrameStopsWithoutFinished) {
    listen();
    auto k = probe("a", 1, 100);
    animate->StartKeyFrame(k);
    take();
    animate->StopKeyFrame(*k);
    EXPECT_EQ(take(), (std::vector<std::string>{"a:stop"}));
    EXPECT_FALSE(animate->IsPlaying(*k));
    // A further frame shows that Finished was not merely put off.
    frame(0.1f);
    EXPECT_TRUE(finished.empty());
}

TEST_F(AnimateTest, StopAllStopsEveryKeyframeWithoutFinished) {
    listen();
    animate->StartKeyFrame(probe("a", 1, 100));
    animate->StartKeyFrame(probe("b", 2, 100));
    frame(0.1f);
    take();
    animate->StopAll();
    EXPECT_EQ(take(), (std::vector<std::string>{"a:stop", "b:stop"}));
    EXPECT_TRUE(animate->Animations.empty());
    frame(0.1f);
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(finished.empty());
}

// The probes asking and none are search patterns and are never started. Their id and name match no
// running probe, so the target decides: "y" passes over a and yields b itself, and "z" finds
// nothing.
TEST_F(AnimateTest, FindKeyframeReturnsTheFirstEqualOne) {
    auto a = probe("a", 1, 100, "x");
    auto b = probe("b", 2, 100, "y");
    animate->StartKeyFrame(a);
    animate->StartKeyFrame(b);
    Probe asking(log, "q", 0, 1, "y");
    EXPECT_EQ(animate->FindKeyframe(asking), b.get());
    Probe none(log, "q", 0, 1, "z");
    EXPECT_EQ(animate->FindKeyframe(none), nullptr);
}
