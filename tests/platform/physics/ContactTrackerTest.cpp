// Contact events the game depends on: triggers that fire for objects moved by
// code, projectiles passing trigger volumes, projectiles hitting obstacles,
// and contacts that end when an object leaves.
#include "PhysicsFixture.h"

using namespace gr;
using namespace gr::test;

namespace {

struct TruckCase {
    const char* name;
    bool truckHasKinematicBody;
    bool pickupIsTrigger;
};

class TruckPickupTest : public PhysicsTest, public ::testing::WithParamInterface<TruckCase> {};

}  // namespace

// The truck drives by translation (no forces); its trigger meets a pickup
// standing on the road. Enter once, on both sides, then exit when it is past.
TEST_P(TruckPickupTest, TruckTriggerMovedByTranslationEntersThePickup) {
    const TruckCase& tc = GetParam();
    GameObject* truck = object("playertruck", {0, 1, 0});
    box(truck, {2, 2, 4}, true);
    if (tc.truckHasKinematicBody) body(truck, true);
    ContactLog& truckLog = log(truck);

    GameObject* pickup = object("cash", {0, 1, -10});
    box(pickup, {1, 1, 1}, tc.pickupIsTrigger);
    ContactLog& pickupLog = log(pickup);

    // 40 m/s toward -z: 0.8 m per step; the boxes meet after about 9 m.
    for (int i = 0; i < 10; ++i) {
        truck->transform().translate({0, 0, -0.8f});
        frames(1);
    }
    EXPECT_EQ(truckLog.count("enter:cash"), 1) << tc.name;
    EXPECT_EQ(pickupLog.count("enter:playertruck"), 1) << tc.name;
    EXPECT_EQ(truckLog.count("exit:cash"), 0);

    for (int i = 0; i < 20; ++i) {
        truck->transform().translate({0, 0, -0.8f});
        frames(1);
    }
    EXPECT_EQ(truckLog.events, (std::vector<std::string>{"enter:cash", "exit:cash"})) << tc.name;
    EXPECT_EQ(pickupLog.events, (std::vector<std::string>{"enter:playertruck", "exit:playertruck"})) << tc.name;
    EXPECT_TRUE(pickupLog.hits.empty()) << "a trigger pair never collides";
}

INSTANTIATE_TEST_SUITE_P(Contacts, TruckPickupTest,
                         ::testing::Values(TruckCase{"no body, solid pickup", false, false},
                                           TruckCase{"no body, trigger pickup", false, true},
                                           TruckCase{"kinematic, solid pickup", true, false},
                                           TruckCase{"kinematic, trigger pickup", true, true}),
                         [](const auto& p) { return std::string(p.param.truckHasKinematicBody ? "Kinematic" : "NoBody") +
                                                       (p.param.pickupIsTrigger ? "TriggerPickup" : "SolidPickup"); });

namespace {
class ProjectileSpeedTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};
}  // namespace

// A dynamic projectile flies through a police car's trigger volume: the car
// counts it (trigger enter on both sides), the projectile keeps its speed.
// At 600 m/s it crosses the 2 m volume in a fraction of one step.
TEST_P(ProjectileSpeedTest, ProjectileEntersAnEnemyTriggerWithoutBouncing) {
    const float speed = GetParam();
    GameObject* car = object("policecar", {0, 1, -30});
    box(car, {2, 2, 2}, true);
    ContactLog& carLog = log(car);

    GameObject* bullet = object("playerbullet", {0, 1, 0});
    sphere(bullet, 0.25f);
    RigidBody& rb = body(bullet);
    ContactLog& bulletLog = log(bullet);
    rb.setVelocity({0, 0, -speed});

    int steps = static_cast<int>(60.0f / speed / kStep) + 3;  // until it is 30 m past the car
    for (int i = 0; i < steps; ++i) frames(1);

    EXPECT_EQ(carLog.count("enter:playerbullet"), 1) << speed;
    EXPECT_EQ(bulletLog.count("enter:policecar"), 1) << speed;
    EXPECT_EQ(carLog.count("exit:playerbullet"), 1) << speed;
    EXPECT_TRUE(carLog.hits.empty() && bulletLog.hits.empty());
    EXPECT_NEAR(rb.velocity().z, -speed, 1e-3f) << "no bounce, no slowdown";
    EXPECT_LT(bullet->transform().position().z, -55.0f);
}

INSTANTIATE_TEST_SUITE_P(Contacts, ProjectileSpeedTest, ::testing::Values(20.0f, 100.0f, 600.0f));

namespace {
class ObstacleHitTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};
}  // namespace

// A projectile hits an obstacle: collision enter on both, once, with the
// first contact point on the obstacle's face and normals pointing away from
// the other side. Fast shots are not lost through the obstacle.
TEST_P(ObstacleHitTest, ProjectileHittingAnObstacleGetsCollisionEnterWithTheContactPoint) {
    const float speed = GetParam();
    GameObject* wall = object("barrel", {0, 1, -10});
    box(wall, {4, 4, 1});  // front face at z = -9.5
    ContactLog& wallLog = log(wall);

    GameObject* shot = object("enemybullet", {0, 1, 0});
    sphere(shot, 0.25f);
    RigidBody& rb = body(shot);
    ContactLog& shotLog = log(shot);
    rb.setVelocity({0, 0, -speed});

    for (int i = 0; i < 60; ++i) frames(1);

    ASSERT_EQ(shotLog.count("hit:barrel"), 1) << speed;
    ASSERT_EQ(wallLog.count("hit:enemybullet"), 1) << speed;
    const Collision& c = shotLog.hits[0];
    EXPECT_EQ(&c.collider->gameObject(), wall);
    EXPECT_EQ(c.rigidBody, nullptr) << "the obstacle is static";
    ASSERT_GE(c.contactCount, 1);
    EXPECT_NEAR(c.contact(0).point.z, -9.5f, 0.3f);
    EXPECT_NEAR(c.contact(0).point.x, 0.0f, 0.3f);
    EXPECT_GT(c.contact(0).normal.z, 0.9f) << "out of the wall, toward the shot";
    EXPECT_NEAR(c.relativeVelocity.z, -speed, speed * 0.05f);
    EXPECT_LT(wallLog.hits[0].contact(0).normal.z, -0.9f) << "out of the shot, toward the wall";
    EXPECT_EQ(wallLog.hits[0].rigidBody, &rb);
    EXPECT_GT(shot->transform().position().z, -9.6f) << "it did not pass through";
    EXPECT_TRUE(shotLog.count("enter:barrel") == 0);
}

INSTANTIATE_TEST_SUITE_P(Contacts, ObstacleHitTest, ::testing::Values(30.0f, 300.0f));

// A pooled projectile sitting inside a trigger is deactivated (returned to
// its pool): the car hears the exit at the next step, the projectile nothing.
// Spawned inside again, it enters again.
TEST_F(PhysicsTest, DeactivatingAPartnerEndsTheTriggerContactWithAnExitToTheOtherSide) {
    GameObject* car = object("policecar", {0, 0, 0});
    box(car, {4, 4, 4}, true);
    ContactLog& carLog = log(car);
    GameObject* bullet = object("playerbullet", {0, 0, 0});
    sphere(bullet, 0.25f);
    body(bullet);
    ContactLog& bulletLog = log(bullet);
    frames(2);
    ASSERT_EQ(carLog.events, (std::vector<std::string>{"enter:playerbullet"}));

    bullet->setActive(false);
    EXPECT_EQ(carLog.events.size(), 1u) << "no callback inside the deactivation";
    frames(1);
    EXPECT_EQ(carLog.events, (std::vector<std::string>{"enter:playerbullet", "exit:playerbullet"}));
    EXPECT_EQ(bulletLog.events, (std::vector<std::string>{"enter:policecar"}));

    bullet->setActive(true);
    frames(2);
    EXPECT_EQ(carLog.count("enter:playerbullet"), 2);
    EXPECT_EQ(bulletLog.count("enter:policecar"), 2);
}

// Destroying the partner delivers its exit before it is freed; the receiver
// can still read the departing collider.
TEST_F(PhysicsTest, DestroyingAPartnerDeliversTheExitWhileItStillExists) {
    GameObject* zone = object("bridge", {0, 0, 0});
    box(zone, {4, 4, 4}, true);
    ContactLog& zoneLog = log(zone);
    GameObject* truck = object("playertruck", {0, 0, 0});
    box(truck, {1, 1, 1});
    body(truck, true);
    frames(2);
    ASSERT_EQ(zoneLog.events, (std::vector<std::string>{"enter:playertruck"}));
    engine.destroy(truck);
    frames(1);  // destroyed at the end of this frame
    EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"enter:playertruck", "exit:playertruck"}));
    frames(3);
    EXPECT_EQ(zoneLog.events.size(), 2u);
    EXPECT_EQ(world.contacts().touchingCount(), 0u);
}

// A collider on a child of a body: the contact is heard on the child and on
// the body's object; a disabled component hears nothing.
TEST_F(PhysicsTest, ContactsReachTheColliderObjectAndItsBodyObject) {
    GameObject* truck = object("playertruck", {0, 0, 0});
    body(truck, true);
    ContactLog& rootLog = log(truck);
    ContactLog& mutedLog = log(truck);
    mutedLog.setEnabled(false);
    GameObject* bumper = object("bumper", {0, 0, -2}, truck);
    box(bumper, {1, 1, 1}, true);
    ContactLog& bumperLog = log(bumper);

    GameObject* pickup = object("ammo", {0, 0, -2});
    box(pickup, {1, 1, 1});
    frames(2);
    EXPECT_EQ(bumperLog.events, (std::vector<std::string>{"enter:ammo"}));
    EXPECT_EQ(rootLog.events, (std::vector<std::string>{"enter:ammo"}));
    EXPECT_TRUE(mutedLog.events.empty());
}

// Two parts of one body, or a body and the trigger it carries, never touch.
TEST_F(PhysicsTest, PartsOfOneBodyOrObjectNeverTouchEachOther) {
    GameObject* car = object("policecar", {0, 0, 0});
    box(car, {2, 2, 4});
    box(car, {3, 3, 5}, true);  // the car's own trigger volume around it
    body(car, false, false);
    ContactLog& carLog = log(car);
    GameObject* door = object("door", {1, 0, 0}, car);
    box(door, {0.5f, 2, 2});
    frames(5);
    EXPECT_TRUE(carLog.events.empty());
    EXPECT_EQ(world.contacts().touchingCount(), 0u);
}

// Ignoring a pair: a shot passes straight through the launcher's own body;
// an ignored trigger pair that was touching ends with exits.
TEST_F(PhysicsTest, IgnoredPairsReallyIgnoreEachOther) {
    GameObject* launcher = object("sentry", {0, 0, -5});
    BoxCollider& launcherBox = box(launcher, {2, 2, 2});
    ContactLog& launcherLog = log(launcher);
    GameObject* rocket = object("enemyrocket", {0, 0, 0});
    SphereCollider& rocketBall = sphere(rocket, 0.25f);
    RigidBody& rb = body(rocket);
    ContactLog& rocketLog = log(rocket);
    world.ignoreCollision(rocketBall, launcherBox);
    EXPECT_TRUE(world.isIgnoring(launcherBox, rocketBall));
    rb.setVelocity({0, 0, -20});
    frames(50);
    EXPECT_TRUE(launcherLog.events.empty());
    EXPECT_TRUE(rocketLog.events.empty());
    EXPECT_NEAR(rb.velocity().z, -20.0f, 1e-3f);
    EXPECT_LT(rocket->transform().position().z, -15.0f) << "through the launcher";

    // A touching trigger pair that starts being ignored ends.
    GameObject* zone = object("zone", {0, 0, -40});
    BoxCollider& zoneBox = box(zone, {4, 4, 4}, true);
    ContactLog& zoneLog = log(zone);
    rb.setVelocity({0, 0, 0});
    rocket->transform().setPosition({0, 0, -40});
    frames(2);
    ASSERT_EQ(zoneLog.events, (std::vector<std::string>{"enter:enemyrocket"}));
    world.ignoreCollision(zoneBox, rocketBall);
    frames(2);
    EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"enter:enemyrocket", "exit:enemyrocket"}));
    EXPECT_EQ(rocketLog.count("exit:zone"), 1);

    // Lifting the ignore brings the contact back.
    world.ignoreCollision(zoneBox, rocketBall, false);
    frames(2);
    EXPECT_EQ(zoneLog.count("enter:enemyrocket"), 2);
}

// Pooled objects start clean: an ignore pair ends when either collider
// leaves the world.
TEST_F(PhysicsTest, IgnoredPairsAreForgottenWhenAColliderLeaves) {
    GameObject* a = object("a", {0, 0, 0});
    BoxCollider& ba = box(a, {1, 1, 1});
    GameObject* b = object("b", {0, 0, -3});
    SphereCollider& sb = sphere(b, 0.5f);
    RigidBody& rb = body(b);
    ContactLog& aLog = log(a);
    world.ignoreCollision(ba, sb);
    b->setActive(false);
    EXPECT_FALSE(world.isIgnoring(ba, sb));
    b->setActive(true);
    rb.setVelocity({0, 0, 10});
    frames(30);
    EXPECT_EQ(aLog.count("hit:b"), 1);
}

// A callback that deactivates its own object (a projectile returning to its
// pool on impact) stops later deliveries to it and leaves the world sound;
// what it hit still hears of the hit.
TEST_F(PhysicsTest, ACallbackThatDeactivatesItsObjectIsSafe) {
    struct Killer : Component {
        int hits = 0;
        void onCollisionEnter(const Collision&) override {
            ++hits;
            gameObject().setActive(false);
        }
    };
    TypeRegistry::global().add<Killer>("ContactKiller");
    GameObject* wall = object("wall", {0, 0, -3});
    box(wall, {4, 4, 1});
    ContactLog& wallLog = log(wall);
    GameObject* zone = object("zone", {0, 0, -2.2f});  // just in front of the wall, not touching it
    box(zone, {4, 4, 0.5f}, true);
    ContactLog& zoneLog = log(zone);
    GameObject* shot = object("playerbullet", {0, 0, 0});
    sphere(shot, 0.25f);
    RigidBody& rb = body(shot);
    Killer& k = shot->addComponent<Killer>();
    rb.setVelocity({0, 0, -10});
    frames(30);
    EXPECT_EQ(k.hits, 1);
    EXPECT_EQ(wallLog.count("hit:playerbullet"), 1);
    EXPECT_FALSE(shot->activeSelf());
    EXPECT_EQ(zoneLog.count("enter:playerbullet"), 1);
    EXPECT_EQ(zoneLog.count("exit:playerbullet"), 1);
    EXPECT_EQ(world.contacts().touchingCount(), 0u);
}
