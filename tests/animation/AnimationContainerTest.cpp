// The container's list while it walks it.
#include <gtest/gtest.h>

#include <algorithm>

#include "SpriteFixture.h"

using namespace gr;
using gr::testing::SpriteFixture;

namespace {

class AnimationContainerTest : public SpriteFixture {
protected:
    // Looks for the sprite's address in the container's current list, so it can also be called
    // from a handler while the container is walking that list.
    bool listed(Animation2D& s) {
        const auto& l = AnimationContainer::Instance()->AnimationList();
        return std::find(l.begin(), l.end(), &s) != l.end();
    }
};

}  // namespace

TEST_F(AnimationContainerTest, InstanceMakesExactlyOneContainerWhenTheSceneHasNone) {
    AnimationContainer* c = AnimationContainer::Instance();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->gameObject().name(), "AnimationContainer");
    EXPECT_EQ(AnimationContainer::Instance(), c);
    int containers = 0;
    // Counts components and not names, so a second container on an object with another name would
    // show up too.
    engine->forEachObject([&](GameObject& o) { containers += o.getComponent<AnimationContainer>() ? 1 : 0; });
    EXPECT_EQ(containers, 1);
}

TEST_F(AnimationContainerTest, APlayingSpriteIsListedUntilItStops) {
    Animation2D& s = sprite();
    s.Play(1);
    EXPECT_TRUE(listed(s));
    s.Stop();
    EXPECT_FALSE(listed(s)) << "outside the walk it leaves at once";
}

TEST_F(AnimationContainerTest, ASpriteStoppedDuringTheWalkLeavesAtItsEnd) {
    Animation2D& a = sprite("a");
    Animation2D& b = sprite("b");
    bool bListedWhenStopped = false;
    int bTicksAfterStop = 0;
    a.FrameChanged.subscribe([&](Animation2D&) {
        // a.Play(1) below already raises FrameChanged, at a time when b isn't playing yet. The
        // check lets that call pass, and also those after b has stopped.
        if (!b.IsPlaying()) return;
        b.Stop();
        bListedWhenStopped = listed(b);
    });
    b.FrameChanged.subscribe([&](Animation2D&) { ++bTicksAfterStop; });
    // The order of these two calls matters: a has to stand ahead of b, so that b is stopped before
    // its own turn in the walk.
    a.Play(1);
    b.Play(1);
    // b.Play has just raised FrameChanged for its first frame, so the count starts again from
    // here.
    bTicksAfterStop = 0;
    frame(0.1f);  // a advances and stops b, which stands behind it in the list
    EXPECT_TRUE(bListedWhenStopped) << "the list is not touched during the walk";
    EXPECT_EQ(bTicksAfterStop, 0) << "b is still ticked, but no longer plays";
    EXPECT_FALSE(listed(b));
    EXPECT_TRUE(listed(a));
}

TEST_F(AnimationContainerTest, ASpriteRestartedDuringTheWalkStaysListed) {
    Animation2D& s = sprite();
    s.Finished.subscribe([&](Animation2D& who) {
        // Finished is also raised at each wrap of the loop, while the sprite still plays. Without
        // the check the handler would restart event 1 every round.
        if (!who.IsPlaying()) who.Play(1);  // the end of event 0 starts the loop
    });
    s.Play(0);
    frames(4, 0.1f);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(s.CurrentEvent, 1);
    EXPECT_TRUE(listed(s)) << "its pending removal was cancelled";
    EXPECT_TRUE(AnimationContainer::Instance()->toBeRemoved.empty());
    frame(0.1f);
    EXPECT_EQ(s.CurrentFrame, 1) << "and it goes on being ticked";
}

TEST_F(AnimationContainerTest, ASpriteDestroyedWhilePlayingLeavesTheList) {
    Animation2D& s = sprite();
    s.Play(1);
    engine->destroy(&s.gameObject());
    // Lets the engine carry out the destroy. A sprite still listed after this would leave the
    // container with a dangling pointer to tick.
    frame(0.1f);
    EXPECT_TRUE(AnimationContainer::Instance()->AnimationList().empty());
    frame(0.1f);  // nothing left to tick
}
