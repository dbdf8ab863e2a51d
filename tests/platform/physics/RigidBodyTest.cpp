// Rigid bodies: force modes inside the step, explosion falloff, constraints,
// gravity and the transform synchronised both ways.
#include "PhysicsFixture.h"

#include <cmath>

#include "platform/physics/Physics.h"

using namespace gr;
using namespace gr::test;

namespace {

struct ForceCase {
    const char* name;
    ForceMode mode;
    glm::vec3 push;
    float mass;
    float velocityAfterCall;  // z at once
    float velocityAfterStep;  // z after one 0.02 s step
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

}  // namespace

// Force and acceleration act over the next step (Bullet clears forces at
// every step, so they are applied inside it); impulses and velocity changes
// act at once.
TEST_P(ForceModeTest, ForceModesChangeTheVelocityAsDocumented) {
    const ForceCase& fc = GetParam();
    GameObject* o = object("shell", {0, 0, 0});
    sphere(o, 0.5f);
    RigidBody& rb = body(o, false, false, fc.mass);
    frames(1);
    rb.addForce(fc.push, fc.mode);
    EXPECT_NEAR(rb.velocity().z, fc.velocityAfterCall, 1e-3f) << fc.name;
    engine.runFrame(0.01f);  // half a step: no physics step runs, the force waits
    EXPECT_NEAR(rb.velocity().z, fc.velocityAfterCall, 1e-3f) << fc.name;
    engine.runFrame(0.01f);  // now one step
    EXPECT_NEAR(rb.velocity().z, fc.velocityAfterStep, 1e-2f) << fc.name;
    frames(1);
    EXPECT_NEAR(rb.velocity().z, fc.velocityAfterStep, 1e-2f) << fc.name << ": applied once, not every step";
}

INSTANTIATE_TEST_SUITE_P(
    RigidBody, ForceModeTest,
    ::testing::Values(ForceCase{"force", ForceMode::Force, {0, 0, 15000}, 50.0f, 0.0f, 6.0f},
                      ForceCase{"acceleration", ForceMode::Acceleration, {0, 0, 100}, 50.0f, 0.0f, 2.0f},
                      ForceCase{"impulse", ForceMode::Impulse, {0, 0, 100}, 50.0f, 2.0f, 2.0f},
                      ForceCase{"velocity change", ForceMode::VelocityChange, {0, 0, 7}, 50.0f, 7.0f, 7.0f}),
    [](const auto& p) {
        std::string n = p.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

namespace {

// What the game's explosion does on its first frame: find the colliders in
// the blast sphere, push each body and send it damage by the distance to
// the closest point of its bounds.
struct Blast : Component {
    static constexpr float kRadius = 5.0f, kPower = 10.0f, kDamage = 100.0f;
    std::vector<Collider*> found;
    void onFirstFrame() override {
        glm::vec3 at = transform().position();
        Physics::overlapSphere(at, kRadius, found);
        for (Collider* c : found) {
            RigidBody* rb = c->attachedRigidBody();
            if (!rb) continue;
            rb->addExplosionForce(kPower, at, kRadius, 3.0f);
            float distance = glm::length(rb->closestPointOnBounds(at) - at);
            float damage = (1.0f - std::clamp(distance / kRadius, 0.0f, 1.0f)) * kDamage;
            rb->gameObject().sendMessageUpwards("ApplyDamage", damage);
        }
    }
};

struct DamageLog : Component {
    std::vector<float> damage;
    void ApplyDamage(float d) { damage.push_back(d); }
};

}  // namespace

// Damage 100 at the centre, 50 at 2.5 m, 0 at 5 m (the message still goes),
// nothing beyond the blast; every body is pushed away and up.
TEST_F(PhysicsTest, ExplosionDamageFallsOffWithTheDistanceToTheBounds) {
    TypeRegistry::global().add<Blast>("TestBlast");
    TypeRegistry::global().add<DamageLog>("TestDamageLog").method("ApplyDamage", &DamageLog::ApplyDamage);

    struct Target {
        float x;          // centre of a 1 m sphere: its bounds begin 0.5 m nearer
        float expected;   // < 0: no message at all
    };
    const Target targets[] = {{0.0f, 100.0f}, {3.0f, 50.0f}, {-5.5f, 0.0f}, {8.0f, -1.0f}};
    std::vector<DamageLog*> logs;
    std::vector<RigidBody*> bodies;
    for (const Target& t : targets) {
        GameObject* o = object("crate", {t.x, 0, 20});
        sphere(o, 0.5f);
        bodies.push_back(&body(o, false, false, 1.0f));
        logs.push_back(&o->addComponent<DamageLog>());
    }
    object("explosion", {0, 0, 20})->addComponent<Blast>();
    frames(1);  // the blast's first frame
    for (std::size_t i = 0; i < logs.size(); ++i) {
        if (targets[i].expected < 0) {
            EXPECT_TRUE(logs[i]->damage.empty()) << "outside the blast";
            continue;
        }
        ASSERT_EQ(logs[i]->damage.size(), 1u) << "target " << i;
        EXPECT_NEAR(logs[i]->damage[0], targets[i].expected, 1e-3f) << "target " << i;
    }
    frames(1);  // the push acts in the next step
    EXPECT_GT(bodies[0]->velocity().y, 0.0f) << "the lowered centre lifts";
    EXPECT_GT(bodies[1]->velocity().x, 0.0f) << "pushed away";
    EXPECT_GT(bodies[1]->velocity().y, 0.0f);
    EXPECT_NEAR(glm::length(bodies[2]->velocity()), 0.0f, 1e-4f) << "no push at the edge";
    EXPECT_NEAR(glm::length(bodies[3]->velocity()), 0.0f, 1e-4f);
    // Full push at the centre: 10 N for one step on 1 kg.
    EXPECT_NEAR(glm::length(bodies[0]->velocity()), 10.0f * kStep, 1e-3f);
    EXPECT_NEAR(glm::length(bodies[1]->velocity()), 0.5f * 10.0f * kStep, 1e-3f);
}

TEST_F(PhysicsTest, ClosestPointOnBoundsIsOnTheBoxOrThePointInside) {
    GameObject* o = object("crate", {10, 0, 0});
    box(o, {2, 4, 2});
    RigidBody& rb = body(o);
    EXPECT_EQ(rb.closestPointOnBounds({0, 0, 0}), glm::vec3(9, 0, 0));
    EXPECT_EQ(rb.closestPointOnBounds({10, 5, 3}), glm::vec3(10, 2, 1));
    EXPECT_EQ(rb.closestPointOnBounds({10.5f, 0.5f, 0}), glm::vec3(10.5f, 0.5f, 0));
}

// Gravity on and off, and the simulation writing the pose back.
TEST_F(PhysicsTest, DynamicBodiesFallAndWriteTheirPoseBack) {
    GameObject* falling = object("falling", {0, 10, 0});
    sphere(falling, 0.5f);
    RigidBody& rb = body(falling, false, true);
    GameObject* floating = object("floating", {5, 10, 0});
    sphere(floating, 0.5f);
    body(floating, false, false);
    frames(50);  // 1 s
    EXPECT_NEAR(falling->transform().position().y, 10.0f - 0.5f * 9.81f, 0.25f);
    EXPECT_NEAR(rb.velocity().y, -9.81f, 0.05f);
    EXPECT_EQ(floating->transform().position(), glm::vec3(5, 10, 0));
    rb.setUseGravity(false);
    float vy = rb.velocity().y;
    frames(10);
    EXPECT_NEAR(rb.velocity().y, vy, 1e-3f);
}

// Moving a dynamic body through its transform teleports it; a kinematic body
// moved by code pushes a dynamic one out of its way.
TEST_F(PhysicsTest, CodeMovesTeleportDynamicBodiesAndDriveKinematicOnes) {
    GameObject* ball = object("ball", {0, 0, 0});
    sphere(ball, 0.5f);
    RigidBody& rb = body(ball);
    rb.setVelocity({1, 0, 0});
    frames(1);
    ball->transform().setPosition({0, 0, 100});
    frames(1);
    EXPECT_NEAR(ball->transform().position().z, 100.0f, 1e-4f);
    EXPECT_NEAR(ball->transform().position().x, 0.02f, 1e-3f) << "the velocity stayed";

    GameObject* truck = object("playertruck", {0, 0, 110});
    box(truck, {2, 2, 2});
    body(truck, true);
    ball->transform().setPosition({0, 0, 105});
    rb.setVelocity({0, 0, 0});
    for (int i = 0; i < 20; ++i) {
        truck->transform().translate({0, 0, -0.5f});  // 25 m/s toward the ball
        frames(1);
    }
    EXPECT_LT(rb.velocity().z, -5.0f) << "pushed along";
    EXPECT_NEAR(truck->transform().position().z, 100.0f, 1e-3f) << "the kinematic body goes where code puts it";
}

// Drag d divides the velocity by 1 + d * step every step.
TEST_F(PhysicsTest, DragSlowsABodyDown) {
    GameObject* o = object("grenade", {0, 0, 0});
    sphere(o, 0.2f);
    RigidBody& rb = body(o);
    rb.setDrag(1.0f);
    rb.setVelocity({0, 0, 10});
    frames(50);
    EXPECT_NEAR(rb.velocity().z, 10.0f * std::pow(1.0f / 1.02f, 50.0f), 0.05f);
}

TEST_F(PhysicsTest, ConstraintsFreezeRotationAndPosition) {
    GameObject* a = object("wreck", {0, 0, 0});
    box(a, {1, 1, 1});
    RigidBody& ra = body(a);
    ra.freezeRotation(true);
    EXPECT_EQ(ra.constraints(), RigidBodyConstraints::freezeRotation);
    ra.addTorque({0, 50, 0}, ForceMode::Impulse);
    frames(5);
    EXPECT_NEAR(glm::length(ra.angularVelocity()), 0.0f, 1e-5f);
    ra.freezeRotation(false);
    ra.addTorque({0, 50, 0}, ForceMode::VelocityChange);
    frames(5);
    EXPECT_GT(glm::length(ra.angularVelocity()), 1.0f) << "released: it spins";
    EXPECT_GT(std::abs(glm::angle(ra.rotation())), 0.5f);
    EXPECT_NEAR(std::abs(glm::dot(ra.rotation(), a->transform().rotation())), 1.0f, 1e-5f) << "the pose is written back";

    GameObject* b = object("parked", {5, 0, 0});
    box(b, {1, 1, 1});
    RigidBody& rbb = body(b, false, true);
    rbb.setConstraints(RigidBodyConstraints::freezeAll);
    rbb.addForce({1000, 0, 0});
    frames(20);
    EXPECT_EQ(b->transform().position(), glm::vec3(5, 0, 0));
}

// Bodies and colliders leave and join as objects go inactive and come back;
// a pooled body comes back at rest, where code placed it.
TEST_F(PhysicsTest, ADeactivatedBodyLeavesAndComesBackAtRest) {
    GameObject* shell = object("shell", {0, 0, 0});
    sphere(shell, 0.1f);
    RigidBody& rb = body(shell, false, true);
    rb.setVelocity({0, 5, 0});
    frames(5);
    shell->setActive(false);
    EXPECT_FALSE(rb.inWorld());
    EXPECT_EQ(world.bodyCount(), 0u);
    frames(5);
    shell->transform().setPosition({3, 3, 3});
    shell->setActive(true);
    EXPECT_TRUE(rb.inWorld());
    EXPECT_EQ(rb.velocity(), glm::vec3(0.0f));
    rb.setUseGravity(false);
    frames(3);
    EXPECT_EQ(shell->transform().position(), glm::vec3(3, 3, 3));
}

// Time scale 0: no physics step, nothing moves, no contacts.
TEST_F(PhysicsTest, NothingStepsAtTimeScaleZero) {
    GameObject* o = object("falling", {0, 10, 0});
    sphere(o, 0.5f);
    body(o, false, true);
    GameObject* zone = object("zone", {0, 9.5f, 0});
    box(zone, {4, 0.2f, 4}, true);
    ContactLog& zoneLog = log(zone);
    engine.setTimeScale(0.0f);
    frames(100);
    EXPECT_EQ(o->transform().position(), glm::vec3(0, 10, 0));
    EXPECT_TRUE(zoneLog.events.empty());
    engine.setTimeScale(1.0f);
    frames(30);
    EXPECT_LT(o->transform().position().y, 9.0f);
    EXPECT_EQ(zoneLog.count("enter:falling"), 1);
}

// A body added over colliders that joined first takes them in; removing the
// body hands them back as statics.
TEST_F(PhysicsTest, ABodyTakesInTheCollidersBelowIt) {
    GameObject* car = object("car", {0, 0, 0});
    BoxCollider& hull = box(car, {2, 1, 4});
    GameObject* roof = object("roof", {0, 1, 0}, car);
    BoxCollider& top = box(roof, {1, 1, 1});
    EXPECT_EQ(hull.attachedRigidBody(), nullptr);
    RigidBody& rb = body(car, false, true);
    EXPECT_EQ(hull.attachedRigidBody(), &rb);
    EXPECT_EQ(top.attachedRigidBody(), &rb);
    EXPECT_EQ(rb.colliders().size(), 2u);
    frames(25);
    EXPECT_LT(roof->transform().position().y, 0.5f) << "the roof falls with the car";
    engine.destroy(&rb);
    frames(1);
    EXPECT_TRUE(hull.inWorld());
    EXPECT_EQ(hull.attachedRigidBody(), nullptr);
    float y = car->transform().position().y;
    frames(10);
    EXPECT_EQ(car->transform().position().y, y) << "static again";
}

// A body keeps its colliders in place (a reused copy of a template starts its
// bodies afresh all run long): one more than it has room for is left out of
// its shape with a line naming it, and the rest work as before.
TEST_F(PhysicsTest, ABodyWithMoreCollidersThanItHoldsLeavesTheRestOutAndSaysSo) {
    Log::clearRecent();
    GameObject* train = object("train", {0, 5, 0});
    RigidBody& rb = body(train, false, true);
    for (std::size_t i = 0; i <= RigidBody::kMaxColliders; ++i) {
        GameObject* car = object(("car" + std::to_string(i)).c_str(), {0, 0, static_cast<float>(i)}, train);
        box(car, {1, 1, 1});
    }
    frames(1);
    EXPECT_EQ(rb.colliders().size(), RigidBody::kMaxColliders);
    EXPECT_TRUE(Log::contains("PHYSICS: [train] more than 32 colliders in one body; 'car32' is left out of its shape"));
    frames(25);
    EXPECT_LT(train->transform().position().y, 5.0f) << "the body still falls";
    GameObject& extra = train->transform().find("car32")->gameObject();
    EXPECT_TRUE(extra.getComponent<BoxCollider>()->inWorld()) << "the one left out still collides, on its own";
    engine.destroy(&extra);  // it leaves the world from outside the body's shape
    frames(2);
    EXPECT_EQ(rb.colliders().size(), RigidBody::kMaxColliders);
    engine.destroy(&rb);
    frames(2);
    EXPECT_TRUE(train->transform().find("car0")->gameObject().getComponent<BoxCollider>()->inWorld()) << "static again";
}
