// Roadside parts in the real Gameplay scene: a destroyed group's parts fly off
// darkened and spinning, and come back intact and frozen when the group is reused.
#include <gtest/gtest.h>

#include "platform/render/Renderer.h"
#include "run/AdjascentObject.h"
#include "run/RotateObject.h"
#include "run/RunPhysics.h"
#include "run/RunPlatform.h"
#include "support/GameplayScene.h"

using namespace gr;
using test::GameplayScene;

TEST(AdjascentObject, DestroyedPartsFlyOffDarkenedAndComeBackIntactWhenTheGroupIsReused) {
    GameplayScene s;
    ASSERT_TRUE(s.loaded());
    s.runUntil(5.0);
    GameObject* group = findIncludingInactive(s.engine(), "_obstacles/Level1/barrels_sides_3");
    ASSERT_NE(group, nullptr);
    GameObjectPool& explosions = *s.track()->smallExpPool;
    const glm::vec3 at{0.0f, 0.0f, s.cameraZ() - 200.0f};
    group->transform().setPosition(at);
    group->setActive(true);
    s.frame();
    std::vector<AdjascentObject*> parts;
    group->getComponentsInChildren<AdjascentObject>(parts);
    ASSERT_GE(parts.size(), 2u);
    std::vector<glm::vec3> local;
    for (auto* p : parts) local.push_back(p->transform().localPosition());
    glm::vec4 colour = parts[0]->gameObject().getComponent<Renderer>()->material().color();

    int exploding = explosions.activeCount();
    group->broadcastMessage("DetonateChild", {}, SendMode::Required);
    EXPECT_EQ(explosions.activeCount(), exploding + static_cast<int>(parts.size()));  // barrels explode
    for (int i = 0; i < 30; ++i) s.frame();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        GameObject& o = parts[i]->gameObject();
        EXPECT_GT(glm::distance(o.transform().localPosition(), local[i]), 0.5f) << o.name();
        EXPECT_TRUE(o.getComponent<RotateObject>()->enabled());
        EXPECT_FALSE(constraintsFrozen(o));
        EXPECT_EQ(o.getComponent<Renderer>()->material().color(), glm::vec4(0.22f, 0.22f, 0.22f, 1.0f));
    }
    group->setActive(false);  // back to its pool
    for (std::size_t i = 0; i < parts.size(); ++i) {
        GameObject& o = parts[i]->gameObject();
        EXPECT_EQ(o.transform().localPosition(), local[i]) << o.name();
        EXPECT_FALSE(o.getComponent<RotateObject>()->enabled());
        EXPECT_TRUE(constraintsFrozen(o));
        EXPECT_EQ(velocityOf(o), glm::vec3(0.0f));
        EXPECT_EQ(o.getComponent<Renderer>()->material().color(), colour);
    }
    // Reused: it stands where it is placed, and stays there.
    GameObject* again = s.track()->obstPool->member(3);
    ASSERT_EQ(again, group);
    group->transform().setPosition(at - glm::vec3(0, 0, 100));
    group->setActive(true);
    for (int i = 0; i < 30; ++i) s.frame();
    for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_NEAR(glm::distance(parts[i]->transform().localPosition(), local[i]), 0.0f, 1e-4f);
}
