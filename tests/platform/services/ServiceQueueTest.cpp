// Answers of the services come in a later frame, in order, and a failing one
// does not stop the others.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/services/ServiceQueue.h"
#include "support/ServicesEnv.h"

using namespace gr;

TEST(ServiceQueueTest, DeliversInALaterFrameByDueTimeThenPostingOrder) {
    test::ServicesEnv env;
    ServiceQueue& q = env.services->queue();
    std::vector<int> got;
    // Posted first but due last, so posting order alone would deliver 3 ahead of the others. The
    // two answers at 0.0 tie and fall back to posting order.
    q.post(0.1, [&] { got.push_back(3); });
    q.post(0.0, [&] { got.push_back(1); });
    q.post(0.0, [&] { got.push_back(2); });
    q.run();  // the same frame: nothing, even what is due at once
    EXPECT_TRUE(got.empty());
    env.frame();
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
    env.seconds(0.1);
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));
}

TEST(ServiceQueueTest, WhatAnAnswerPostsWaitsForTheNextFrame) {
    test::ServicesEnv env;
    ServiceQueue& q = env.services->queue();
    int outer = 0, inner = 0;
    q.post(0.0, [&] {
        ++outer;
        // The inner answer is due at once, yet the run in progress must leave it alone. Otherwise
        // an answer that posts itself again would never let the frame end.
        q.post(0.0, [&] { ++inner; });
    });
    env.frame();
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 0);
    env.frame();
    EXPECT_EQ(inner, 1);
}

TEST(ServiceQueueTest, UnscaledTimeRunsWhileTheGameIsPaused) {
    test::ServicesEnv env;
    // With the time scale at zero, game time stands still and only real frame time can bring the
    // answer due.
    env.engine.setTimeScale(0.0f);
    bool done = false;
    env.services->queue().post(0.5, [&] { done = true; });
    env.seconds(0.45);
    EXPECT_FALSE(done);
    // 0.45 s and 0.06 s make 0.51 s, just past the 0.5 s asked for.
    env.seconds(0.06);
    EXPECT_TRUE(done);
}

TEST(ServiceQueueTest, AThrowingAnswerIsLoggedAndTheRestRun) {
    test::ServicesEnv env;
    bool after = false;
    // The throwing answer is posted first, so the second one runs only if the error is caught for
    // each answer on its own.
    env.services->queue().post(0.0, [] { throw std::runtime_error("bad handler"); });
    env.services->queue().post(0.0, [&] { after = true; });
    env.frame();
    EXPECT_TRUE(after);
    EXPECT_TRUE(Log::contains("SERVICES: an answer failed: bad handler"));
}

TEST(ServiceQueueTest, AFullQueueDropsWithAnErrorLine) {
    test::ServicesEnv env;
    ServiceQueue& q = env.services->queue();
    // All are due in 1 s and no frame runs meanwhile, so none leaves while the queue fills. The
    // post after the loop is then exactly one too many and is refused by its return value.
    for (std::size_t i = 0; i < ServiceQueue::kMaxPending; ++i) ASSERT_TRUE(q.post(1.0, [] {}));
    EXPECT_FALSE(q.post(1.0, [] {}));
    EXPECT_TRUE(Log::contains("SERVICES: too many answers pending"));
}
