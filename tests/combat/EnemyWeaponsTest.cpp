// The enemies' shells and the road's small behaviours, through the real
// Gameplay scene and its templates: a sentry's shell, a helicopter that comes
// down, traffic, and the cash label.
#include <gtest/gtest.h>

#include "combat/CombatScene.h"
#include "combat/Points_Number.h"
#include "combat/TrafficCar.h"
#include "combat/sentryBullets.h"
#include "combat/startachopper.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "run/RunPlatform.h"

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

}  // namespace

// A shell slows the truck to 50 wherever it lands, leaves an explosion that
// clears itself up after 3 s, switches off what it hit unless that is the road
// or the truck, and removes itself.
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
    s.runUntil(s.now() + 3.1);
    EXPECT_EQ(copiesNamed(s, "shellexplosion(Clone)"), 0) << "gone after 3 s";
    EXPECT_TRUE(s.find("track_jungle") != nullptr) << "the road stays";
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
