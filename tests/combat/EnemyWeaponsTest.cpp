// The enemies' template weapons and the road's small behaviours, through the
// real Gameplay scene and its templates: a sentry's shell launcher, a
// helicopter that comes down, traffic, and the cash label.
#include <gtest/gtest.h>

#include "combat/CombatScene.h"
#include "combat/Points_Number.h"
#include "combat/Grenade.h"
#include "combat/Rocket.h"
#include "combat/RocketLauncher.h"
#include "combat/RocketLauncher1.h"
#include "combat/SentryGun.h"
#include "combat/TrafficCar.h"
#include "combat/sentryBullets.h"
#include "combat/startachopper.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "run/RunPlatform.h"
#include "run/carscript.h"

using namespace gr;
using namespace gr::test;

namespace {

GameObject* placeEnemy(CombatScene& s, std::string_view path, float ahead) {
    GameObject* root = findIncludingInactive(s.engine(), path);
    if (!root) return nullptr;
    root->transform().setPosition({0.0f, 0.0f, s.truckZ() - ahead});
    root->setActive(true);
    return root;
}

int copiesNamed(CombatScene& s, std::string_view name) {
    int n = 0;
    for (GameObject* r : s.engine().roots()) n += r->activeInHierarchy() && r->name() == name ? 1 : 0;
    return n;
}

GameObject* newestCopy(CombatScene& s, std::string_view name) {
    GameObject* found = nullptr;
    for (GameObject* r : s.engine().roots())
        if (r->activeInHierarchy() && r->name() == name) found = r;
    return found;
}

// Notes every "ImHit" payload that reaches its object.
class HitListener : public Component {
public:
    std::vector<std::string> payloads;
    void ImHit(std::string info) { payloads.push_back(std::move(info)); }
    static void registerOnce() {
        static bool done = false;
        if (done) return;
        done = true;
        TypeRegistry::global().add<HitListener>("TestHitListener").method("ImHit", &HitListener::ImHit);
    }
};

void expectNear(const glm::vec3& a, const glm::vec3& b, float tolerance, const char* what) {
    EXPECT_NEAR(glm::length(a - b), 0.0f, tolerance) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                                     << ", " << b.y << ", " << b.z << ")";
}

}  // namespace

// Aimed at the truck, the sentry asks "Fire" every frame; its launcher fires
// a shell only once per reload time, from its shoot point toward the truck.
TEST(RocketLauncher, ASentryFiresShellsSpacedByItsReloadTimeTowardTheTruck) {
    CombatScene s(2, 3);
    GameObject* root = placeEnemy(s, "_enemies/Level2/sentrygun_right_4", 300.0f);
    ASSERT_NE(root, nullptr);
    GameObject& sentry = root->transform().find("sentry")->gameObject();
    RocketLauncher* l = sentry.getComponent<RocketLauncher>();
    ASSERT_NE(l, nullptr);
    const float stock = l->ammoCount;
    std::vector<double> shots;
    float lastShot = l->lastShotTime();
    ASSERT_TRUE(s.runUntil([&] {
        if (l->lastShotTime() != lastShot) shots.push_back(s.now()), lastShot = l->lastShotTime();
        return shots.size() >= 2;
    }, 10.0));
    EXPECT_NEAR(shots[1] - shots[0], l->reloadTime, 1.0 / 60.0 + 1e-3);
    EXPECT_FLOAT_EQ(l->ammoCount, stock - 2.0f);
    // The shell: made from its template, flying at the truck.
    GameObject* shell = s.engine().find("sentryshell(Clone)");
    ASSERT_NE(shell, nullptr);
    const glm::vec3 v = shell->getComponent<RigidBody>()->velocity();
    EXPECT_GT(v.z, 0.0f) << "toward the truck, behind the sentry";
    // Out of stock it never fires again.
    l->ammoCount = 0.0f;
    const float at = l->lastShotTime();
    s.runUntil(s.now() + 3.0);
    EXPECT_FLOAT_EQ(l->lastShotTime(), at);
}

// A shell slows the truck to 50 wherever it lands, leaves a blast that is gone
// after its quarter of a second, switches off what it hit unless that is the
// road or the truck, and removes itself.
TEST(sentryBullets, AnImpactSlowsTheTruckSwitchesOffWhatItHitAndRemovesItself) {
    CombatScene s(1, 0);
    s.runUntil(6.0);
    ASSERT_FLOAT_EQ(carscript::carInitialSpeed, 80.0f);
    const glm::vec3 t = s.truck()->transform().position();
    // A crate on the road ahead, and a shell dropped onto it.
    GameObject* crate = s.engine().createObject("crate");
    crate->transform().setPosition({t.x + 6.0f, 1.0f, t.z - 220.0f});
    auto& box = crate->addComponent<BoxCollider>();
    box.setSize({2.0f, 2.0f, 40.0f});  // long: the shell's start-up push sends it down the road
    GameObject* shell = s.engine().instantiate("prefabs/projectiles/sentryshell", {t.x + 6.0f, 3.0f, t.z - 200.0f}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(shell, nullptr);
    ObjectRef shellRef = shell;
    shell->getComponent<RigidBody>()->setVelocity({0.0f, -30.0f, 0.0f});
    s.frame();
    shell->getComponent<RigidBody>()->setVelocity({0.0f, -30.0f, 0.0f});  // its start-up push is along the road
    for (int i = 0; i < 10 && shellRef.get(); ++i) s.frame();
    EXPECT_EQ(shellRef.get(), nullptr);
    EXPECT_FLOAT_EQ(carscript::carInitialSpeed, 50.0f);
    EXPECT_FALSE(crate->activeSelf());
    EXPECT_EQ(copiesNamed(s, "shellexplosion(Clone)"), 1);
    s.runUntil(s.now() + 0.3);
    EXPECT_EQ(copiesNamed(s, "shellexplosion(Clone)"), 0) << "gone after its 0.25 s";

    // Onto the bare road: every road section stays on.
    const glm::vec3 t2 = s.truck()->transform().position();
    GameObject* shell2 = s.engine().instantiate("prefabs/projectiles/sentryshell", {t2.x - 4.0f, 3.0f, t2.z - 150.0f}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(shell2, nullptr);
    ObjectRef shell2Ref = shell2;
    for (int i = 0; i < 12 && shell2Ref.get(); ++i) {
        shell2->getComponent<RigidBody>()->setVelocity({0.0f, -30.0f, 0.0f});
        s.frame();
    }
    EXPECT_EQ(shell2Ref.get(), nullptr) << "it hit the road";
    for (const char* name : {"track_jungle", "track_jungle1", "track_jungle2"}) {
        GameObject* section = findIncludingInactive(s.engine(), name);
        ASSERT_NE(section, nullptr) << name;
        EXPECT_TRUE(section->activeInHierarchy()) << name << ": the road stays";
    }
}

// The helicopter waits high above the road; the truck entering its trigger
// brings it down to 4 m over 3 s with its rotor sound, unless the storm runs.
TEST(Chopper, TheTruckInItsTriggerBringsItDownToFightingHeightUnlessTheStormRuns) {
    for (bool storm : {false, true}) {
        SCOPED_TRACE(storm);
        CombatScene s(2, 3);
        GameObject* root = placeEnemy(s, "_enemies/Level2/chopper_left_2", 400.0f);
        ASSERT_NE(root, nullptr);
        GameObject& heli = root->transform().find("chopper")->gameObject();
        const float high = heli.transform().position().y;
        ASSERT_GT(high, 10.0f);
        if (storm) carscript::stromstatus = carscript::StromStatus::running;
        // Its trigger reaches 90 to 150 m toward the truck.
        startachopper* trigger = root->transform().find("chopper/startachopper")->gameObject().getComponent<startachopper>();
        ASSERT_NE(trigger, nullptr);
        trigger->triggerEntered(*s.truck());
        GameObject* notTruck = s.engine().createObject("cash");
        trigger->triggerEntered(*notTruck);
        const double start = s.now();
        s.runUntil(start + 1.5);
        const float halfway = heli.transform().position().y;
        s.runUntil(start + 3.2);
        if (storm) {
            EXPECT_FLOAT_EQ(heli.transform().position().y, high);
        } else {
            EXPECT_NEAR(halfway, (high + 4.0f) / 2.0f, 0.5f) << "linear";
            EXPECT_NEAR(heli.transform().position().y, 4.0f, 1e-3f);
            EXPECT_TRUE(soundOf(heli)->isPlaying());
            carscript::isGameOver = true;
            s.frame();
            EXPECT_FALSE(soundOf(heli)->isPlaying()) << "silent once the run is over";
        }
    }
}

// Traffic drives along its own -z at 60 m/s until the run ends, and goes back
// to its place in its group when it returns to its pool.
TEST(TrafficCar, DrivesAtSixtyUntilTheRunEndsAndStartsInPlaceNextTime) {
    CombatScene s(1, 0);
    GameObject* root = placeEnemy(s, "_enemies/Level1/trafficcar_right_1", 500.0f);
    ASSERT_NE(root, nullptr);
    GameObject& car = root->transform().find("car")->gameObject();
    const glm::vec3 local = car.transform().localPosition();
    s.frame();
    const float z0 = car.transform().position().z;
    for (int i = 0; i < 60; ++i) s.frame();
    EXPECT_NEAR(z0 - car.transform().position().z, 60.0f, 1.5f);
    carscript::isGameOver = true;
    const float z1 = car.transform().position().z;
    for (int i = 0; i < 30; ++i) s.frame();
    EXPECT_FLOAT_EQ(car.transform().position().z, z1);
    root->setActive(false);
    EXPECT_EQ(car.transform().localPosition(), local);
}

// The cash effect rises along its up axis with its "+20" label and is gone
// after its time.
TEST(Points_Number, TheCashLabelRisesAndGoesAfterItsTime) {
    CombatScene s(1, 0);
    GameObject* fx = s.engine().instantiate("prefabs/Collect/Hit_04", {0.0f, 3.5f, s.truckZ() - 50.0f}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(fx, nullptr);
    ObjectRef ref = fx;
    Points_Number* p = fx->getComponent<Points_Number>();
    ASSERT_NE(p, nullptr);
    const float y0 = fx->transform().position().y;
    for (int i = 0; i < 30; ++i) s.frame();
    EXPECT_NEAR(fx->transform().position().y - y0, p->speed * 0.5f, 0.2f);
    s.runUntil(s.now() + p->destroyTime - 0.5 + 0.05);
    EXPECT_EQ(ref.get(), nullptr);
}

// A shot from the sentry's shoot point: 0.1 m further along world z, turned as
// the point is, moving along the sentry's own forward axis, deaf to the
// sentry's collider, with the point's sound; a second shot waits out the
// reload time.
TEST(RocketLauncher, AShotLeavesTheShootPointAlongTheLauncherAxisAndWaitsOutItsReload) {
    CombatScene s(2, 3);
    GameObject* root = placeEnemy(s, "_enemies/Level2/sentrygun_right_4", 300.0f);
    ASSERT_NE(root, nullptr);
    GameObject& sentry = root->transform().find("sentry")->gameObject();
    sentry.getComponent<SentryGun>()->setEnabled(false);  // the test pulls the trigger
    sentry.transform().setRotation(glm::angleAxis(glm::radians(150.0f), glm::vec3(0, 1, 0)));
    s.runUntil(s.now() + 1.0);
    RocketLauncher* l = sentry.getComponent<RocketLauncher>();
    GameObject& point = sentry.transform().find("shoot_point")->gameObject();
    const float stock = l->ammoCount;

    l->Fire();
    GameObject* shell = newestCopy(s, "sentryshell(Clone)");
    ASSERT_NE(shell, nullptr);
    expectNear(shell->transform().position(), point.transform().position() + glm::vec3(0.0f, 0.0f, 0.1f), 1e-4f, "position");
    EXPECT_NEAR(std::abs(glm::dot(shell->transform().rotation(), point.transform().rotation())), 1.0f, 1e-5f);
    expectNear(shell->getComponent<RigidBody>()->velocity(), sentry.transform().transformDirection({0.0f, 0.0f, l->initialSpeed}),
               1e-3f, "velocity");
    EXPECT_TRUE(Physics::world()->isIgnoring(*shell->getComponent<Collider>(), *sentry.getComponent<Collider>()));
    EXPECT_TRUE(point.getComponent<AudioSource>()->isPlaying());
    EXPECT_FLOAT_EQ(l->ammoCount, stock - 1.0f);
    EXPECT_FLOAT_EQ(l->lastShotTime(), static_cast<float>(s.now()));

    struct Try {
        double after;  // seconds since the shot
        bool fires;
    };
    const double shotAt = s.now();
    for (Try t : {Try{0.1, false}, Try{l->reloadTime - 0.05, false}, Try{l->reloadTime + 0.05, true}}) {
        s.runUntil(shotAt + t.after);
        const float before = l->ammoCount;
        l->Fire();
        EXPECT_EQ(l->ammoCount < before, t.fires) << t.after << " s after the first shot";
    }
}

// The helicopter's gunner fires rockets from where it is, as it is turned, at
// its own forward axis; they pass through the helicopter; it plays no sound
// and counts whole rounds.
TEST(RocketLauncher1, TheGunnerFiresFromItsOwnPoseThroughItsHelicopterAndCountsRounds) {
    CombatScene s(2, 3);
    GameObject* root = placeEnemy(s, "_enemies/Level2/chopper_left_2", 400.0f);
    ASSERT_NE(root, nullptr);
    GameObject& heli = root->transform().find("chopper")->gameObject();
    GameObject& gunner = heli.transform().find("gunner")->gameObject();
    gunner.getComponent<SentryGun>()->setEnabled(false);
    gunner.transform().setRotation(glm::angleAxis(glm::radians(170.0f), glm::vec3(0, 1, 0)) *
                                   glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0)));
    s.frame();
    RocketLauncher1* l = gunner.getComponent<RocketLauncher1>();
    ASSERT_NE(l, nullptr);
    const int stock = l->ammoCount;
    l->Fire();
    GameObject* rocket = newestCopy(s, "enemyrocket(Clone)");
    ASSERT_NE(rocket, nullptr);
    expectNear(rocket->transform().position(), gunner.transform().position(), 1e-4f, "position");
    EXPECT_NEAR(std::abs(glm::dot(rocket->transform().rotation(), gunner.transform().rotation())), 1.0f, 1e-5f);
    expectNear(rocket->getComponent<RigidBody>()->velocity(), gunner.transform().transformDirection({0.0f, 0.0f, l->initialSpeed}),
               1e-3f, "velocity");
    EXPECT_TRUE(Physics::world()->isIgnoring(*rocket->getComponent<Collider>(), *heli.getComponent<Collider>()));
    EXPECT_EQ(l->ammoCount, stock - 1);
    l->Fire();
    EXPECT_EQ(l->ammoCount, stock - 1) << "inside the reload time";
    l->ammoCount = 0;
    s.runUntil(s.now() + l->reloadTime + 0.1);
    l->Fire();
    EXPECT_EQ(l->ammoCount, 0) << "out of rounds";
}

// A rocket that hits the road slows the truck to 50 and leaves its blast on the
// road at 0.7 m, upright, where it hit; then it is gone.
TEST(Rocket, AnImpactSlowsTheTruckAndLeavesItsBlastAtRoadHeight) {
    CombatScene s(1, 0);
    s.runUntil(6.0);
    ASSERT_FLOAT_EQ(carscript::carInitialSpeed, 80.0f);
    const glm::vec3 t = s.truck()->transform().position();
    GameObject* rocket = s.engine().instantiate("prefabs/projectiles/enemyrocket", {t.x + 5.0f, 4.0f, t.z - 150.0f},
                                                glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    ASSERT_NE(rocket, nullptr);
    ObjectRef ref = rocket;
    glm::vec3 last{};
    for (int i = 0; i < 20 && ref.get(); ++i) {
        last = rocket->transform().position();
        rocket->getComponent<RigidBody>()->setVelocity({0.0f, -30.0f, 0.0f});
        s.frame();
    }
    EXPECT_EQ(ref.get(), nullptr) << "destroyed on impact";
    EXPECT_FLOAT_EQ(carscript::carInitialSpeed, 50.0f);
    GameObject* blast = newestCopy(s, "shellexplosion(Clone)");
    ASSERT_NE(blast, nullptr);
    EXPECT_FLOAT_EQ(blast->transform().position().y, 0.7f);
    EXPECT_NEAR(blast->transform().position().x, last.x, 0.5f);
    EXPECT_NEAR(blast->transform().position().z, last.z, 0.5f);
    EXPECT_NEAR(std::abs(blast->transform().rotation().w), 1.0f, 1e-6f) << "no rotation";
}

// Killing a rocket that is not a plain shot hands the view back from a chase
// camera named "Camera" to "Main Camera"; a plain shot leaves the cameras be.
TEST(Rocket, KillHandsTheViewBackToTheMainCameraUnlessItIsAPlainShot) {
    for (const char* tag : {"tagBullet", "Untagged"}) {
        SCOPED_TRACE(tag);
        CombatScene s(1, 0);
        Camera* main = s.find("Main Camera")->getComponent<Camera>();
        GameObject* chaseObj = s.engine().createObject("Camera");
        Camera& chase = chaseObj->addComponent<Camera>();
        main->setEnabled(false);
        GameObject* rocket = s.engine().instantiate("prefabs/projectiles/enemyrocket", {0.0f, 30.0f, s.truckZ() - 300.0f},
                                                    glm::quat(1, 0, 0, 0));
        ASSERT_NE(rocket, nullptr);
        rocket->setTag(tag);
        ObjectRef ref = rocket;
        rocket->getComponent<Rocket>()->Kill();
        s.frame();
        EXPECT_EQ(ref.get(), nullptr);
        const bool plain = std::string_view(tag) == "tagBullet";
        EXPECT_EQ(chase.enabled(), plain);
        EXPECT_EQ(main->enabled(), !plain);
    }
}

// A grenade flies along its forward axis at its speed plus one; on impact it
// leaves its blast where it hit, tells what it hit "owner,damage" up the
// hierarchy, pushes a body it hit, and goes at the end of that frame.
TEST(Grenade, AnImpactReportsOwnerAndDamageUpwardsAndPushesTheBodyItHit) {
    HitListener::registerOnce();
    struct Case {
        const char* owner;
        std::vector<float> setUp;
        const char* payload;
        float push;
    };
    for (const Case& c : {Case{nullptr, {}, ",0", 0.0f}, Case{"chopper", {12.5f, 300.0f}, "chopper,12.5", 300.0f}}) {
        SCOPED_TRACE(c.payload);
        CombatScene s(1, 0);
        const glm::vec3 at{30.0f, 20.0f, s.truckZ() - 200.0f};  // off the road, in the air
        GameObject* holder = s.engine().createObject("target");
        HitListener& heard = holder->addComponent<HitListener>();
        GameObject* target = s.engine().createObject("crate", holder);
        target->transform().setPosition(at + glm::vec3(0.0f, 0.0f, -12.0f));
        target->addComponent<BoxCollider>().setSize({3.0f, 3.0f, 3.0f});
        RigidBody& body = target->addComponent<RigidBody>();
        body.setUseGravity(false);
        // Thrown along world -z (its forward turned half a turn).
        GameObject* g = s.engine().instantiate("prefabs/projectiles/enemygrenade", at, glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
        ASSERT_NE(g, nullptr);
        g->getComponent<RigidBody>()->setUseGravity(false);
        Grenade* grenade = g->getComponent<Grenade>();
        if (c.owner) grenade->setPlayer(c.owner);
        if (!c.setUp.empty()) grenade->SetUp(c.setUp);
        ObjectRef ref = g;
        s.frame();
        ASSERT_TRUE(ref.get());
        expectNear(g->getComponent<RigidBody>()->velocity(), {0.0f, 0.0f, -(grenade->speed + 1.0f)}, 0.05f, "launch velocity");
        for (int i = 0; i < 30 && ref.get(); ++i) s.frame();
        EXPECT_EQ(ref.get(), nullptr) << "gone after its impact";
        ASSERT_EQ(heard.payloads.size(), 1u) << "heard by the crate's parent, once";
        EXPECT_EQ(heard.payloads[0], c.payload);
        GameObject* blast = newestCopy(s, "shellexplosion(Clone)");
        ASSERT_NE(blast, nullptr);
        EXPECT_NEAR(blast->transform().position().z, target->transform().position().z + 1.5f, 1.0f) << "at the crate's near face";
        // The push: the impulse along the grenade's forward axis (the blast pushes too, mostly away from it: -z as well).
        const float dv = -body.velocity().z;
        EXPECT_GE(dv, c.push / body.mass() - 0.5f);
    }
}

// A grenade that meets nothing is gone its lifetime after it starts.
TEST(Grenade, OneThatMeetsNothingIsGoneAfterItsLifetime) {
    CombatScene s(1, 0);
    GameObject* g = s.engine().instantiate("prefabs/projectiles/enemygrenade", {0.0f, 40.0f, s.truckZ() - 300.0f},
                                           glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));  // straight up
    ASSERT_NE(g, nullptr);
    g->getComponent<RigidBody>()->setUseGravity(false);
    const float lifetime = g->getComponent<Grenade>()->lifetime;
    ObjectRef ref = g;
    const double start = s.now();
    s.runUntil(start + lifetime - 0.1);
    EXPECT_NE(ref.get(), nullptr);
    s.runUntil(start + lifetime + 0.1);
    EXPECT_EQ(ref.get(), nullptr);
}
