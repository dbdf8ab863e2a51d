// Spinning about a named own axis, and standing still for any other name.
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "platform/core/Engine.h"
#include "run/RotateObject.h"

using namespace gr;

TEST(RotateObject, SpinsAboutItsOwnNamedAxisOrStandsStill) {
    registerAllComponents(TypeRegistry::global());
    struct Case {
        const char* axis;
        glm::vec3 turned;  // the local axis the rotation is about; zero: no rotation
    } cases[] = {{"y", {0, 1, 0}}, {"Y", {0, 1, 0}}, {"X", {1, 0, 0}}, {"z", {0, 0, 1}}, {"", {0, 0, 0}}, {"XY", {0, 0, 0}}, {"w", {0, 0, 0}}};
    for (const Case& c : cases) {
        Engine e;
        GameObject* o = e.createObject("spinner");
        o->transform().setEulerAngles({0, 90, 0});  // "own" axis: the object's, not the world's
        auto& r = o->addComponent<RotateObject>();
        r.rotationSpeed = 90.0f;
        r.rotaionAxis = c.axis;
        glm::quat q0 = o->transform().rotation();
        for (int i = 0; i < 60; ++i) e.runFrame(1.0 / 60.0);  // one second of updates
        glm::quat dq = glm::inverse(q0) * o->transform().rotation();
        float angle = glm::degrees(glm::angle(dq));
        if (c.turned == glm::vec3(0.0f)) {
            EXPECT_NEAR(angle, 0.0f, 1e-3f) << "axis '" << c.axis << "'";
        } else {
            EXPECT_NEAR(angle, 90.0f, 0.05f) << c.axis;
            EXPECT_NEAR(std::abs(glm::dot(glm::axis(dq), c.turned)), 1.0f, 1e-4f) << c.axis;
        }
    }
}
