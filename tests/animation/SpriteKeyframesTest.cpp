// Keyframes that drive sprites.
#include <gtest/gtest.h>

#include "SpriteFixture.h"
#include "animation/AnnRotateToKeyFrame.h"
#include "animation/CommandGroupKeyFrame.h"
#include "animation/MoveToAnimation2DKeyFrame.h"
#include "animation/PlayAnimation2DKeyFrame.h"
#include "animation/SequenceKeyFrame.h"
#include "animation/SetVisibleAnimation2D.h"

using namespace gr;
using gr::testing::SpriteFixture;

namespace {

// Collects the id of each keyframe the scheduler reports as finished, in order, so a test can
// check both that a keyframe completed and that it did so only once.
class SpriteKeyframesTest : public SpriteFixture {
protected:
    void SetUp() override {
        SpriteFixture::SetUp();
        animate->Finished.subscribe([this](int id) { finished.push_back(id); });
    }
    std::vector<int> finished;
};

}  // namespace

TEST_F(SpriteKeyframesTest, PlayCompletesAtTheEndOfANonLoopingEventAndStopSignalsAgain) {
    Animation2D& s = sprite();
    animate->PlayAnimation2D(5, s, 0);
    EXPECT_TRUE(s.IsPlaying());
    // Event 0 outlasts these 0.3 s and ends in the fourth frame. The keyframe's id follows one
    // frame later, so the sprite's own count reaches 1 before the list holds 5.
    frames(3, 0.1f);
    EXPECT_TRUE(finished.empty());
    frame(0.1f);  // the sprite ends (its Finished) and the keyframe completes in the next scheduler update
    EXPECT_EQ(finishedOf(s), 1);
    frame(0.1f);
    EXPECT_EQ(finished, (std::vector<int>{5}));
    EXPECT_EQ(finishedOf(s), 2) << "the keyframe's Stop stops the sprite with signal once more";
}

TEST_F(SpriteKeyframesTest, PlayOfALoopingEventCompletesAtTheFirstWrap) {
    Animation2D& s = sprite();
    animate->PlayAnimation2D(5, s, 1);
    // The looping event wraps within these 0.3 s, which raises the sprite's Finished once. The
    // keyframe takes that first wrap as its end and completes in the next frame.
    frames(3, 0.1f);
    EXPECT_EQ(finishedOf(s), 1);
    frame(0.1f);
    EXPECT_EQ(finished, (std::vector<int>{5}));
    EXPECT_FALSE(s.IsPlaying()) << "stopped by the keyframe's Stop";
}

TEST_F(SpriteKeyframesTest, TheFrameCallbackSurvivesASpriteThatWasAlreadyPlaying) {
    Animation2D& s = sprite();
    s.Play(1);
    std::vector<int> calls;
    // The sprite is already in event 1 when this keyframe switches it to event 0. The callback
    // must still fire, exactly once and with the sprite on frame 2.
    animate->StartKeyFrame(std::make_shared<PlayAnimation2DKeyFrame>(6, s, 0, 2, [&](Animation2D& w) { calls.push_back(w.CurrentFrame); }));
    frames(2, 0.1f);
    EXPECT_EQ(calls, (std::vector<int>{2}));
}

TEST_F(SpriteKeyframesTest, ADroppedPlayKeyframeNoLongerListensToTheSprite) {
    Animation2D& s = sprite();
    {
        // The inner scope ends the test's own hold on the keyframe, so once the sequence is
        // dropped nothing here keeps it alive and its listener has to go too.
        auto k = std::make_shared<PlayAnimation2DKeyFrame>(7, s, 1);
        animate->PlaySequence(8, {k});
    }
    EXPECT_EQ(s.Finished.count(), 2u) << "the fixture's listener and the keyframe's";
    animate->StopAll();  // the sequence's Stop leaves its member alone; the sequence is dropped
    EXPECT_EQ(s.Finished.count(), 1u);
    frames(5, 0.1f);  // the sprite goes on looping and raising Finished into nothing freed
    EXPECT_GE(finishedOf(s), 1);
}

TEST_F(SpriteKeyframesTest, AnnRotateToTurnsTheSpriteFromItsPresentAngle) {
    Animation2D& s = sprite();
    s.transform().setLocalEulerAngles(glm::vec3(0, 0, -30));
    auto k = animate->AnnRotateTo(1, s, 60.0f, 5.0f);
    EXPECT_NEAR(static_cast<AnnRotateToKeyFrame&>(*k).StartPos, -30.0f, 1e-3f);
    frame(0.1f);
    float z = AnnRotateToKeyFrame::currentAngle(s);
    // The way left is 60 - (-30) = 90 degrees and the share covered is 5 * 0.1 = 0.5, so the angle
    // becomes -30 + 45 = 15.
    EXPECT_NEAR(z, -30.0f + 90.0f * 0.5f, 1e-3f) << "half of the remaining way at speed 5 in 0.1 s";
    frames(100, 0.1f);
    EXPECT_EQ(finished, (std::vector<int>{1}));
    EXPECT_NEAR(s.transform().localEulerAngles().z, 60.0f, 1e-3f);
}

TEST_F(SpriteKeyframesTest, Animation2DMoveToMovesTheSpriteOnTheScreenPlane) {
    Animation2D& s = sprite();
    s.transform().setLocalPosition(glm::vec3(1, 2, 5));
    animate->Animation2DMoveTo(1, s, glm::vec2(3, 6), 2.0f);
    // The speed is a share of the way per second, not a distance: 2 * 0.25 = 0.5, so x goes from 1
    // to 2 and y from 2 to 4. The second quarter second completes the way.
    frame(0.25f);
    EXPECT_NEAR(s.transform().localPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(s.transform().localPosition().y, 4.0f, 1e-5f);
    EXPECT_EQ(s.transform().localPosition().z, 5.0f) << "depth kept";
    frame(0.25f);
    EXPECT_EQ(finished, (std::vector<int>{1}));
    EXPECT_EQ(s.transform().localPosition(), glm::vec3(3, 6, 5));
}

TEST_F(SpriteKeyframesTest, CommandsShowAndHideASprite) {
    Animation2D& s = sprite();
    animate->StartKeyFrame(std::make_shared<CommandGroupKeyFrame>(
        1, std::vector<Animate::Command>{std::make_shared<SetVisibleAnimation2D>(s, false)}));
    // No frame runs between the start and this check, so the command has to take effect inside
    // StartKeyFrame.
    EXPECT_FALSE(s.gameObject().activeSelf());
    animate->StartKeyFrame(std::make_shared<CommandGroupKeyFrame>(
        2, std::vector<Animate::Command>{std::make_shared<SetVisibleAnimation2D>(s, true)}));
    EXPECT_TRUE(s.gameObject().activeSelf());
}
