// Demo mode in the real Gameplay scene: the game drives itself between the
// obstacles toward the pickups, on every level, and leaves the tilt alone
// when demo mode is off.
#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "run/DemoDriver.h"
#include "run/RunPhysics.h"
#include "support/GameplayScene.h"

using namespace gr;
using test::GameplayScene;

namespace {

bool overlaps(const WorldBox& a, const WorldBox& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y && a.min.z < b.max.z && b.min.z < a.max.z;
}

// Frames in which the truck's body overlaps a solid part of an obstacle or enemy.
int crashes(GameplayScene& s, double until) {
    int hits = 0;
    Collider* truckBox = s.truck()->getComponent<Collider>();
    std::vector<Collider*> parts;
    while (s.now() < until) {
        s.frame();
        WorldBox t = colliderBox(*truckBox);
        for (GameObjectPool* pool : {s.track()->obstPool.get(), s.track()->enemiesPool.get()})
            for (int i = 0; i < pool->poolLength(); ++i) {
                GameObject* m = pool->member(i);
                if (!m->activeInHierarchy()) continue;
                parts.clear();
                m->getComponentsInChildren<Collider>(parts);
                for (Collider* c : parts)
                    if (!c->isTrigger() && overlaps(t, colliderBox(*c))) ++hits;
            }
    }
    return hits;
}

}  // namespace

TEST(DemoDriver, DrivesEveryLevelWithoutTouchingAnObstacleAndCollectsCash) {
    for (int level = 1; level <= 4; ++level) {
        GameplayScene s(level, (level - 1) * 3 + 1, 7);
        ASSERT_TRUE(s.loaded());
        s.holdEnemyFire();  // the driving under test; bench_challenge measures the bot under fire
        PlatformInfo::setBot(true);
        int hits = crashes(s, 150.0);
        EXPECT_EQ(hits, 0) << "level " << level;
        // Cash comes every 2 s from 6 s on, across the whole road; the bot takes most of it.
        EXPECT_GE(carscript::collectedPoints, 20 * 40) << "level " << level;
        EXPECT_FALSE(carscript::isGameOver);
    }
}

TEST(DemoDriver, WithoutDemoModeTheTiltIsThePlayers) {
    GameplayScene s;
    ASSERT_TRUE(s.loaded());
    s.tilt(0.0f);
    s.runUntil(30.0);
    EXPECT_EQ(Input::get().acceleration().x, 0.0f);
    EXPECT_NEAR(s.truck()->transform().position().x, 0.0f, 1e-4f);
}
