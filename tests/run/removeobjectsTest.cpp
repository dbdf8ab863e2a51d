// Clearing the road behind the truck, in the real Gameplay scene: pool members
// go back to their pool at 56 m behind the camera, one-offs are destroyed, and
// nothing is removed during the intro drive.
#include <gtest/gtest.h>

#include "run/GameObjectPool.h"
#include "support/GameplayScene.h"

using namespace gr;
using test::GameplayScene;

TEST(removeobjects, APoolMember56MetresBehindTheCameraGoesBackToItsPoolAndToWhereItWasPlaced) {
    GameplayScene s;
    ASSERT_TRUE(s.loaded());
    s.runUntil(5.0);
    GameObjectPool& cash = *s.track()->cashPool;
    const glm::vec3 placed{2.0f, 0.0f, s.cameraZ() - 100.0f};
    GameObject* m = cash.Spawn(placed, glm::quat(1, 0, 0, 0), true);
    ASSERT_TRUE(m->activeSelf());
    s.frame();
    // 55.9 m behind: stays.
    float camZ = s.cameraZ();
    s.engine().runFrame(0.0);  // a frame without time: the camera stays where it is
    m->transform().setPosition({2.0f, 0.0f, camZ + 55.9f});
    s.engine().runFrame(0.0);
    EXPECT_TRUE(m->activeSelf());
    // Exactly 56 m behind: removed in that frame and moved back to where it was placed.
    m->transform().setPosition({2.0f, 0.0f, camZ + 56.0f});
    s.engine().runFrame(0.0);
    EXPECT_FALSE(m->activeSelf());
    EXPECT_EQ(m->transform().position(), placed);
    // Free for the next spawn at once.
    EXPECT_EQ(cash.Spawn({0, 0, camZ - 510.0f}, glm::quat(1, 0, 0, 0), true), m);
}

TEST(removeobjects, NothingIsRemovedDuringTheIntro) {
    GameplayScene s;
    ASSERT_TRUE(s.loaded());
    s.runUntil(1.0);
    GameObject* m = s.track()->cashPool->Spawn({0, 0, s.cameraZ() + 200.0f}, glm::quat(1, 0, 0, 0), true);
    s.runUntil(4.1);
    EXPECT_TRUE(carscript::isStartingScenario);
    EXPECT_TRUE(m->activeSelf());
    s.runUntil(4.3);
    EXPECT_FALSE(m->activeSelf());
}

TEST(removeobjects, OneOffsLeftBehindAreDestroyedAndObstaclesReturnWhenPassed) {
    GameplayScene s;
    ASSERT_TRUE(s.loaded());
    s.runUntil(5.0);
    // A one-off out of the truck's way (an ammunition pickup is one).
    GameObject* pickup = s.engine().instantiate("prefabs/power/ammo_bullet_MG", {14.0f, 0, s.cameraZ() - 50.0f}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(pickup, nullptr);
    ObjectRef ref = pickup;
    s.runUntil(6.5);
    EXPECT_EQ(ref.get(), nullptr);
    // The obstacle placed at 5 s is passed about 11 s later and returns to its pool.
    GameObjectPool& obst = *s.track()->obstPool;
    ASSERT_EQ(obst.activeCount(), 1);
    GameObject* first = nullptr;
    for (int i = 0; i < obst.poolLength(); ++i)
        if (obst.member(i)->activeSelf()) first = obst.member(i);
    s.runUntil(15.5);  // placed 800 m ahead of the camera at 80 m/s: 856 m to go
    EXPECT_TRUE(first->activeSelf());
    s.runUntil(16.0);
    EXPECT_FALSE(first->activeSelf());
}
