// The object pool: first-inactive and random spawns, exhausted pools, and the
// growing form's release rules.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "run/GameObjectPool.h"

using namespace gr;

namespace {

// Exercises both forms of the pool: one over a fixed list of existing members, and one that starts
// empty and hands out what was released to it. The fixture creates four inactive members, and
// tests activate some of them to decide which are left to spawn, since being inactive is what
// makes a member available. The engine creates the objects and the list holds plain pointers to
// them.
struct PoolFixture : ::testing::Test {
    void SetUp() override {
        for (int i = 0; i < 4; ++i) {
            GameObject* m = engine.createObject("m" + std::to_string(i));
            m->setActive(false);
            members.push_back(m);
        }
    }
    Engine engine;
    std::vector<GameObject*> members;
};

const glm::quat kTurned = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));

}  // namespace

TEST_F(PoolFixture, SpawnTakesTheFirstInactiveMemberAndPlacesIt) {
    GameObjectPool pool(members, true);
    members[0]->setActive(true);
    members[1]->setActive(true);
    GameObject* m = pool.Spawn({1, 2, 3}, kTurned, true);
    EXPECT_EQ(m, members[2]);
    EXPECT_TRUE(m->activeSelf());
    EXPECT_EQ(m->transform().position(), glm::vec3(1, 2, 3));
    // Rotations are compared by the dot product of their quaternions, which is 1 for equal unit
    // quaternions and leaves room for rounding.
    EXPECT_NEAR(glm::dot(m->transform().rotation(), kTurned), 1.0f, 1e-5f);
    // Without rotation the previous one stays.
    members[3]->transform().setEulerAngles({0, 45, 0});
    // The rotation is passed but the last argument is false, so it must be ignored and the member
    // keep its 45 degrees.
    GameObject* n = pool.Spawn({0, 0, 0}, kTurned, false);
    EXPECT_EQ(n, members[3]);
    EXPECT_NEAR(n->transform().eulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(PoolFixture, AnExhaustedPoolReturnsMemberZeroUnplaced) {
    GameObjectPool pool(members, true);
    for (GameObject* m : members) m->setActive(true);
    // A position unlike the requested one shows that an active member is returned without being
    // moved.
    members[0]->transform().setPosition({9, 9, 9});
    EXPECT_EQ(pool.Spawn({1, 1, 1}, kTurned, true), members[0]);
    EXPECT_EQ(members[0]->transform().position(), glm::vec3(9, 9, 9));
    EXPECT_EQ(pool.SpawnRandom({1, 1, 1}, kTurned), members[0]) << "the random spawn is bounded, not endless";
    EXPECT_EQ(members[0]->transform().position(), glm::vec3(9, 9, 9));
}

TEST_F(PoolFixture, RandomSpawnPicksEveryInactiveMemberAlike) {
    GameObjectPool pool(members, true);
    // A fixed seed gives the same sequence of picks on each run, so the counts below do not vary.
    pool.seed(1234);
    members[0]->setActive(true);
    members[1]->setActive(true);
    int hits[4] = {0, 0, 0, 0};
    const int rounds = 4000;
    for (int i = 0; i < rounds; ++i) {
        GameObject* m = pool.SpawnRandom({0, 0, 0}, kTurned);
        for (int k = 0; k < 4; ++k)
            if (m == members[static_cast<std::size_t>(k)]) ++hits[k];
        m->setActive(false);  // deactivation returns it at once
    }
    EXPECT_EQ(hits[0] + hits[1], 0);
    // Two members share 4000 rounds, so each should get 2000, give or take 200. The standard
    // deviation is about 32, so an even choice stays well inside that.
    EXPECT_NEAR(hits[2], rounds / 2, rounds / 20);
    EXPECT_NEAR(hits[3], rounds / 2, rounds / 20);
}

TEST_F(PoolFixture, ADestroyedMemberIsSkippedNotDereferenced) {
    GameObjectPool pool(members, true);
    engine.destroy(members[0]);
    // The frame lets the destruction take effect before the pool looks at its first member.
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(pool.Spawn({0, 0, 0}, kTurned, true), members[1]);
}

TEST(GrowingPoolTest, ReleaseTwiceIsRefusedAndReuseIsLastReleasedFirst) {
    Engine engine;
    GameObjectPool pool(4, nullptr, true);
    GameObject* a = engine.createObject("a");
    GameObject* b = engine.createObject("b");
    EXPECT_TRUE(pool.Destroy(a));
    EXPECT_FALSE(pool.Destroy(a)) << "already released";
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(pool.Destroy(b));
    EXPECT_EQ(pool.numAvailable(), 2);
    // Released in the order a, b, the objects come back as b, a; the third request finds nothing
    // left.
    EXPECT_EQ(pool.Spawn1({0, 1, 0}, glm::quat(1, 0, 0, 0)), b);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(pool.Spawn1({0, 1, 0}, glm::quat(1, 0, 0, 0)), a);
    // The failed spawn is expected, so its log output is silenced; the setting is global and has
    // to be switched back.
    Log::setQuiet(true);
    EXPECT_EQ(pool.Spawn1({0, 1, 0}, glm::quat(1, 0, 0, 0)), nullptr) << "no template: nothing to create";
    Log::setQuiet(false);
}
