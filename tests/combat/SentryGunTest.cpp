// A sentry turns to the truck and, once aimed, really fires: bursts from its
// muzzle toward the truck, one at a time, spaced by its gun's fireRate.
#include <gtest/gtest.h>

#include "combat/CombatScene.h"
#include "combat/SentryGun.h"
#include "platform/physics/RigidBody.h"
#include "run/RunPlatform.h"

using namespace gr;
using namespace gr::test;

TEST(SentryGun, AimsAtTheTruckAndFiresBurstsSpacedByItsGun) {
    CombatScene s(1, 0);
    GameObject* root = findIncludingInactive(s.engine(), "_enemies/Level1/sentrygun_left_3");
    ASSERT_NE(root, nullptr);
    root->transform().setPosition({0.0f, 0.0f, s.truckZ() - 800.0f});
    root->setActive(true);
    GameObject& sentry = root->transform().find("sentry")->gameObject();
    MachineGun* g = sentry.getComponent<MachineGun>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->bulletsLeft, 20);
    s.frame();
    s.frame();
    EXPECT_EQ(g->roundsPerShot, 4);
    // It turns round first, then fires a burst of four 0.2 s apart, toward the truck.
    ASSERT_TRUE(s.runUntil([&] { return s.listener->times.size() >= 4; }, 5.0));
    s.frame();
    GameObjectPool& pool = *s.track()->bulletPool;
    const glm::vec3 truck = s.truck()->transform().position();
    int flying = 0;
    for (int i = 0; i < pool.poolLength(); ++i) {
        GameObject* b = pool.member(i);
        if (!b->activeSelf()) continue;
        EXPECT_EQ(b->name(), "enemybullet");
        const glm::vec3 v = b->getComponent<RigidBody>()->velocity();
        EXPECT_GT(glm::dot(glm::normalize(v), glm::normalize(truck - b->transform().position())), 0.95f);
        ++flying;
    }
    EXPECT_EQ(flying, 4);
    const auto& t = s.listener->times;
    EXPECT_NEAR(t[3] - t[0], 0.6, 0.03);
    // Aimed all along, it asks every frame; the next burst waits for the gun's
    // next fire time, at least its spacing after this one.
    s.runUntil(t[0] + 1.0);
    const double due = g->nextFire();
    EXPECT_GE(due - t[0], g->fireRate - 0.05);
    ASSERT_TRUE(s.runUntil([&] { return s.listener->times.size() >= 5; }, s.now() + 5.0));
    EXPECT_NEAR(t[4], due, 1.0 / 60.0 + 1e-3);
    EXPECT_EQ(g->bulletsLeft, 15);
}
