// Moving along one named own axis, or not at all.
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "platform/core/Engine.h"
#include "run/obstaclesMove.h"

using namespace gr;

TEST(obstaclesMove, MovesAlongItsOwnNamedAxisOrStandsStill) {
    registerAllComponents(TypeRegistry::global());
    struct Case {
        const char* direction;
        glm::vec3 local;  // unit direction in the object's own axes
    } cases[] = {{"X", {1, 0, 0}}, {"-x", {-1, 0, 0}}, {"Y", {0, 1, 0}}, {"-Y", {0, -1, 0}}, {"z", {0, 0, 1}},
                 {"-z", {0, 0, -1}}, {"", {0, 0, 0}}, {"--z", {0, 0, 0}}, {"up", {0, 0, 0}}, {"-", {0, 0, 0}}};
    for (const Case& c : cases) {
        Engine e;
        GameObject* o = e.createObject("barrier");
        o->transform().setEulerAngles({0, 180, 0});  // own -z is world +z
        auto& m = o->addComponent<obstaclesMove>();
        m.speed = 6.0f;
        m.MoveDirection = c.direction;
        for (int i = 0; i < 60; ++i) e.runFrame(1.0 / 60.0);  // one second of updates
        glm::vec3 expect = o->transform().rotation() * (c.local * 6.0f);
        glm::vec3 p = o->transform().position();
        EXPECT_NEAR(p.x, expect.x, 1e-3f) << c.direction;
        EXPECT_NEAR(p.y, expect.y, 1e-3f) << c.direction;
        EXPECT_NEAR(p.z, expect.z, 1e-3f) << c.direction;
    }
}
