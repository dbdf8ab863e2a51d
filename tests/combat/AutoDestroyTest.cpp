// Clean-up after a time: destroyed, or put back in its pool clean.
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "combat/AutoDestroy.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

using namespace gr;

TEST(AutoDestroy, DestroysAfterItsTimeOrRecyclesAPoolMemberWithoutSpinOrSpeed) {
    registerAllComponents(TypeRegistry::global());
    PhysicsWorld world;
    Engine e;
    e.setPhysics(&world);
    // Set up while inactive: the countdown starts when the object is enabled.
    GameObject* once = e.createObject("hit");
    once->setActive(false);
    once->addComponent<AutoDestroy>().time = 0.5f;
    once->setActive(true);
    GameObject* pooled = e.createObject("shell");
    pooled->setActive(false);
    pooled->addComponent<SphereCollider>();
    auto& body = pooled->addComponent<RigidBody>();
    body.setUseGravity(false);
    auto& ad = pooled->addComponent<AutoDestroy>();
    ad.time = 0.5f;
    ad.isFromPool = true;
    pooled->setActive(true);
    ObjectRef onceRef = once;
    pooled->transform().setEulerAngles({0, 45, 0});
    body.setVelocity({0, 0, 5});
    for (int i = 0; i < 24; ++i) e.runFrame(0.02);  // 0.48 s of updates
    EXPECT_NE(onceRef.get(), nullptr);
    EXPECT_TRUE(pooled->activeSelf());
    for (int i = 0; i < 3; ++i) e.runFrame(0.02);
    EXPECT_EQ(onceRef.get(), nullptr);
    EXPECT_FALSE(pooled->activeSelf());
    EXPECT_NEAR(glm::dot(pooled->transform().rotation(), glm::quat(1, 0, 0, 0)), 1.0f, 1e-6f);
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f));
    // Reactivated, it counts its time again from the start.
    pooled->setActive(true);
    for (int i = 0; i < 20; ++i) e.runFrame(0.02);
    EXPECT_TRUE(pooled->activeSelf());
}
