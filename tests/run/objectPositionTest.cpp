// Effects that stay on the truck, in the real Gameplay scene.
#include <gtest/gtest.h>

#include "support/GameplayScene.h"

using namespace gr;
using test::GameplayScene;

TEST(objectPosition, EffectsFloatAboveTheTruckOrSitAroundItOnTheRoad) {
    GameplayScene s;
    ASSERT_TRUE(s.loaded());
    s.runUntil(5.0);
    Engine& e = s.engine();
    GameObject* ammo = e.instantiate("prefabs/Effects/power/cylinder15", {0, 0, 0}, glm::quat(1, 0, 0, 0));
    GameObject* jumbo = e.instantiate("prefabs/Effects/power/jumbo", {0, 0, 0}, glm::quat(1, 0, 0, 0));
    GameObject* storm = e.instantiate("prefabs/Effects/power/stormeffect", {0, 0, 0}, glm::quat(1, 0, 0, 0));
    storm->setName("stormeffect");
    s.frame();
    s.frame();
    glm::vec3 t = s.truck()->transform().position();
    EXPECT_EQ(ammo->transform().position(), t);
    EXPECT_EQ(jumbo->transform().position(), t + glm::vec3(0, 5, 0));
    EXPECT_EQ(storm->transform().position(), glm::vec3(t.x, 0, t.z));
    // While the jumbo power-up runs, all of them float 8 m up, whatever their names.
    carscript::jumbostatus = carscript::JumboStatus::running;
    s.frame();
    t = s.truck()->transform().position();
    for (GameObject* o : {ammo, jumbo, storm}) EXPECT_EQ(o->transform().position(), t + glm::vec3(0, 8, 0)) << o->name();
}
