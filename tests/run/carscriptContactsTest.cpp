// The player truck's contacts through the physics world of the real Gameplay
// scene: a trigger collects what it touches, a collision with enemy fire costs life.
#include <gtest/gtest.h>

#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "support/GameplayScene.h"

using namespace gr;
using test::GameplayScene;

TEST(carscript, PhysicalContactsCollectCashAndEnemyFireCostsLife) {
    GameplayScene s;
    ASSERT_TRUE(s.loaded());
    s.runUntil(5.0);
    // Cash placed in the truck's path is collected by the trigger contact.
    glm::vec3 t = s.truck()->transform().position();
    GameObject* cash = s.track()->cashPool->Spawn({t.x, 0.0f, t.z - 40.0f}, glm::quat(1, 0, 0, 0), true);
    int before = carscript::collectedPoints;
    s.runUntil(s.now() + 1.0);
    EXPECT_EQ(carscript::collectedPoints, before + 20);
    EXPECT_FALSE(cash->activeSelf());
    EXPECT_TRUE(Log::contains("Collision Tag = tagCash"));
    // An enemy bullet (a moving body of that name) hitting the truck takes 0.2.
    carscript::cntPlayerLife = 3.0f;
    t = s.truck()->transform().position();
    GameObject* shot = s.engine().createObject("enemybullet");
    shot->transform().setPosition({t.x, 1.5f, t.z - 30.0f});
    shot->addComponent<SphereCollider>().setRadius(0.3f);
    auto& body = shot->addComponent<RigidBody>();
    body.setUseGravity(false);
    body.setVelocity({0, 0, 40});
    s.runUntil(s.now() + 1.0);
    EXPECT_NEAR(carscript::cntPlayerLife, 0.8f, 1e-6f);
    EXPECT_TRUE(Log::contains("Cnt Life = 3"));
}
