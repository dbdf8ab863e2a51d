// Transforms: the left-handed, y-up convention with Euler angles applied z,
// then x, then y; world and local values through a hierarchy.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

using namespace gr;

namespace {

// Compares component by component, so a failure names the axis. The default tolerance of 1e-4
// absorbs float rounding from sines, cosines and quaternion products.
void expectVec(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(TransformTest, EulerAnglesTurnForwardAsTheConventionSays) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
        glm::vec3 right;
    };
    const float s18 = std::sin(glm::radians(18.0f)), c18 = std::cos(glm::radians(18.0f));
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},        // positive yaw turns +z toward +x
        {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}},        // positive pitch looks down
        {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}},         // roll keeps forward
        {{18, 180, 0}, {0, -s18, -c18}, {-1, 0, 0}},  // the follow camera: toward -z, tilted down, screen-left is +x
    };
    for (const Case& c : cases) {
        Engine e;
        GameObject* o = e.createObject("o");
        o->transform().setEulerAngles(c.euler);
        expectVec(o->transform().forward(), c.forward);
        expectVec(o->transform().right(), c.right);
        // Reading back gives the same numbers because the table's angles are already in the form
        // the getter returns. At pitch 90 yaw and roll turn about the same axis, so this also pins
        // that both read as 0 there.
        expectVec(o->transform().eulerAngles(), c.euler);
    }
}

TEST(TransformTest, EulerOrderIsRollThenPitchThenYaw) {
    // (30, 40, 50) equals yaw 40 applied to (pitch 30 applied to (roll 50)).
    glm::quat q = quatFromEuler({30, 40, 50});
    // A quaternion product applies its rightmost factor first, so this reads roll, then pitch,
    // then yaw.
    glm::quat composed = quatFromEuler({0, 40, 0}) * quatFromEuler({30, 0, 0}) * quatFromEuler({0, 0, 50});
    // Rotated vectors are compared because q and -q are the same rotation with different
    // components.
    expectVec(q * glm::vec3(1, 2, 3), composed * glm::vec3(1, 2, 3));
    expectVec(eulerFromQuat(q), {30, 40, 50});
    // Angles come back wrapped into 0 to 360, so -10 reads as 350.
    expectVec(eulerFromQuat(quatFromEuler({-10, -20, -30})), {350, 340, 330});
}

TEST(TransformTest, ChildrenFollowParentsAndReparentingKeepsTheWorldPose) {
    Engine e;
    GameObject* truck = e.createObject("truck");
    GameObject* gun = e.createObject("gun", truck);
    truck->transform().setLocalScale({5, 5, 5});
    truck->transform().setPosition({0, 0.4f, -15});
    gun->transform().setLocalPosition({0.2f, 1, 0});
    // The parent's scale multiplies the local offset: 0 + 5 * 0.2 = 1 and 0.4 + 5 * 1 = 5.4.
    expectVec(gun->transform().position(), {1, 5.4f, -15});
    truck->transform().setEulerAngles({0, 90, 0});
    // Yaw 90 turns +x toward -z, so the scaled offset (1, 5, 0) becomes (0, 5, -1).
    expectVec(gun->transform().position(), {0, 5.4f, -16});
    gun->transform().setParent(nullptr, true);
    expectVec(gun->transform().position(), {0, 5.4f, -16});
    expectVec(gun->transform().lossyScale(), {5, 5, 5});
    expectVec(gun->transform().eulerAngles(), {0, 90, 0});
    EXPECT_EQ(truck->transform().childCount(), 0u);
    // Translate in own axes moves along the facing.
    truck->transform().translate({0, 0, -1});
    // Forward is now +x, so one step back goes to x = -1. The scale of 5 does not stretch the
    // step.
    expectVec(truck->transform().position(), {-1, 0.4f, -15});
}

TEST(TransformTest, LookAtPointsForwardAtTheTarget) {
    Engine e;
    GameObject* cam = e.createObject("cam");
    cam->transform().setPosition({0, 7, 10});
    cam->transform().lookAt({0, 0, 0});
    expectVec(cam->transform().forward(), glm::normalize(glm::vec3(0, -7, -10)));
    EXPECT_GT(cam->transform().up().y, 0.0f);
}

TEST(TransformTest, ParentCyclesAreRefused) {
    Engine e;
    GameObject* a = e.createObject("a");
    GameObject* b = e.createObject("b", a);
    a->transform().setParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().parent(), &a->transform());
}
