// Police cars: worn down by projectile weight, rammed, destroyed once, counted.
#include <gtest/gtest.h>

#include "combat/CombatScene.h"
#include "combat/CombatStats.h"
#include "combat/policecar.h"
#include "data/StoredSettings.h"
#include "platform/physics/RigidBody.h"
#include "run/RunPlatform.h"

using namespace gr;
using namespace gr::test;

namespace {

// Both pointers stay null when the scene has no such object, so a caller must check car before
// using it.
struct Car {
    GameObject* root = nullptr;
    policecar* car = nullptr;
};

// Takes the car from the scene's inactive objects, moves it and only then activates it, so it
// comes to life already in place. The root carries the position, while the policecar component
// sits on its child "car".
Car placeCar(CombatScene& s, float aheadOfTruck = 60.0f) {
    Car c;
    c.root = findIncludingInactive(s.engine(), "_enemies/Level1/policecar_left_0");
    if (!c.root) return c;
    // Ahead of the truck means smaller z: the default of 60 puts the car at truckZ - 60.
    c.root->transform().setPosition({0.0f, 0.0f, s.truckZ() - aheadOfTruck});
    c.root->setActive(true);
    c.car = c.root->transform().find("car")->gameObject().getComponent<policecar>();
    return c;
}

// A projectile of the scene's pools, named as a gun would name it.
GameObject* projectile(CombatScene& s, const char* name) {
    // Only the missile has its own pool here; the other names, "enemybullet" included, are given
    // to an object of the bullet pool. The string_view makes this a comparison of characters, not
    // of pointers.
    GameObjectPool& pool = std::string_view(name) == "playermissile" ? *s.track()->missilesPool : *s.track()->bulletPool;
    GameObject* p = pool.Spawn({0.0f, -50.0f, 0.0f}, glm::quat(1, 0, 0, 0), true);
    p->setName(name);
    return p;
}

// The count is read from the stored settings, so tests compare it with a value taken beforehand
// instead of assuming that it starts at zero.
int destroyedStored() { return StoredSettings::GetInt("enemiesdestroyed"); }

}  // namespace

TEST(policecar, ThreeBulletsDestroyItAFourthInsideTheDelaySchedulesNothingMore) {
    CombatScene s;
    Car c = placeCar(s);
    ASSERT_NE(c.car, nullptr);
    s.frame();
    const int before = destroyedStored();
    GameObject* b = projectile(s, "playerbullet");
    // The trigger is called directly, so one projectile can stand for several hits. Resistance
    // goes 3, 2, 1 here, and the third hit below schedules the detonation.
    c.car->triggerEntered(*b);
    c.car->triggerEntered(*b);
    EXPECT_EQ(c.car->resistanceLeft(), 1);
    EXPECT_FALSE(c.car->detonationScheduled());
    c.car->triggerEntered(*b);
    EXPECT_TRUE(c.car->detonationScheduled());
    s.runUntil(s.now() + 0.1);
    c.car->triggerEntered(*b);  // inside the 0.2 s delay
    GameObject& car = c.car->gameObject();
    float highest = 0.0f;  // the wreck hops: released and pushed up
    // The condition returns false each time, so it never ends the run early; it serves to sample
    // the height until the 0.5 s are over.
    s.runUntil([&] {
        highest = std::max(highest, car.transform().localPosition().y);
        return false;
    }, s.now() + 0.5);
    EXPECT_EQ(destroyedStored(), before + 1);
    EXPECT_GT(highest, 0.5f);
    // Hit again while flying: still one.
    c.car->triggerEntered(*b);
    s.runUntil(s.now() + 0.5);
    EXPECT_EQ(destroyedStored(), before + 1);
    // The static counter is compared with 1 itself, the stored one above with its earlier value;
    // both must rise once per car.
    EXPECT_EQ(CombatStats::enemiesDestroyed, 1);
    // Darkened.
    EXPECT_NEAR(materialColor(car, "_Color").x, 0.22f, 1e-4f);
    // Back in its pool it is whole again for the next use.
    c.root->setActive(false);
    // Deactivating the root is what puts the flown wreck back at local height 0; resistance and
    // schedule are checked after reactivation.
    EXPECT_NEAR(car.transform().localPosition().y, 0.0f, 1e-4f);
    c.root->setActive(true);
    EXPECT_EQ(c.car->resistanceLeft(), 3);
    EXPECT_FALSE(c.car->detonationScheduled());
}

TEST(policecar, ProjectileWeightsAgainstFullResistance) {
    struct Case {
        const char* name;
        int hitsToDestroy;
    };
    // Zero hits means that the projectile never destroys the car. Grenade, rocket and both bullets
    // come from the same pool, so their differing results rest on the name alone.
    const Case cases[] = {{"playerbullet", 3}, {"playergrenade", 1}, {"playerrocket", 1}, {"playermissile", 1}, {"enemybullet", 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CombatScene s;
        Car c = placeCar(s);
        s.frame();
        GameObject* p = projectile(s, k.name);
        // A bullet is checked as not yet enough after hits 1 and 2, and the third ends the loop.
        // An enemy bullet goes through all five rounds without scheduling anything.
        for (int i = 0; i < 5 && !c.car->detonationScheduled(); ++i) {
            c.car->triggerEntered(*p);
            if (k.hitsToDestroy > 0 && i + 1 < k.hitsToDestroy) {
                EXPECT_FALSE(c.car->detonationScheduled());
            }
        }
        EXPECT_EQ(c.car->detonationScheduled(), k.hitsToDestroy > 0);
    }
}

TEST(policecar, ARamCostsTheTruckFourTenthsAndDestroysTheCarAtOnceUnlessTheTruckIsSeeThrough) {
    {
        CombatScene s;
        Car c = placeCar(s);
        s.frame();
        const int before = destroyedStored();
        c.car->triggerEntered(*s.truck());
        // A full life of 1.0 less 0.4 leaves 0.6.
        EXPECT_NEAR(s.car()->life(), 0.6f, 1e-6f);
        EXPECT_TRUE(carscript::isTruckCrashed);
        EXPECT_EQ(c.car->resistanceLeft(), 0);
        // Two frames are enough for the count to rise; a car shot down waits for its 0.2 s delay
        // instead.
        s.frame();
        s.frame();
        EXPECT_EQ(destroyedStored(), before + 1);
    }
    for (auto status : {carscript::HollowStatus::running, carscript::HollowStatus::blinking}) {
        CombatScene s;
        Car c = placeCar(s);
        s.frame();
        carscript::hollowstatus = status;
        c.car->triggerEntered(*s.truck());
        // Half a second outlasts the 0.2 s delay, so a detonation wrongly scheduled by the contact
        // would have shown by now.
        s.runUntil(s.now() + 0.5);
        EXPECT_FLOAT_EQ(s.car()->life(), 1.0f);
        EXPECT_EQ(c.car->resistanceLeft(), 3);
        EXPECT_FALSE(c.car->detonationScheduled());
    }
}

TEST(policecar, AProjectileInItsTriggerIsCountedWithoutExploding) {
    CombatScene s;
    Car c = placeCar(s, 200.0f);
    s.frame();
    GameObject& car = c.car->gameObject();
    GameObject* b = projectile(s, "playerbullet");
    // Over the car's roof: the shot's box (reaching 2.2 m below it) inside the
    // car's trigger, clear of its solid body.
    const glm::vec3 p = car.transform().position();
    const int explosions = s.track()->smallExpPool->activeCount();
    // 4.2 above the car less the 2.2 that the box reaches down leaves its underside 2.0 above the
    // car's position.
    b->transform().setPosition({p.x, p.y + 4.2f, p.z - 3.3f});
    b->transform().setRotation(glm::quat(1, 0, 0, 0));
    b->getComponent<RigidBody>()->setVelocity(glm::vec3(0.0f));
    for (int i = 0; i < 6; ++i) s.frame();
    // The overlap lasts several frames but counts as one hit: 3 becomes 2.
    EXPECT_EQ(c.car->resistanceLeft(), 2);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(s.track()->smallExpPool->activeCount(), explosions);
}

TEST(policecar, AProjectileHittingAnObstacleGroupNeitherExplodesNorGoesBack) {
    CombatScene s;
    GameObject* group = findIncludingInactive(s.engine(), "_obstacles/Level1/rocks_middle_2");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->tag(), "tagObstacles");
    group->transform().setPosition({0.0f, 0.0f, s.truckZ() - 200.0f});
    group->setActive(true);
    s.frame();
    s.frame();
    // Shot at the group from 30 m in front of it, like a player bullet.
    GameObject* b = projectile(s, "playerbullet");
    b->transform().setPosition({0.0f, 3.1f, s.truckZ() - 170.0f});  // the height of the truck's guns
    b->transform().setRotation(quatFromEuler({0.0f, 180.0f, 0.0f}));
    // The half turn above faces the shot towards negative z, the way it flies. At 150 m/s it
    // covers the 30 m to the group in about 0.2 s.
    b->getComponent<RigidBody>()->setVelocity({0.0f, 0.0f, -150.0f});
    const int explosions = s.track()->smallExpPool->activeCount();
    // Cleared just before the flight, so that the entries read below come from this shot.
    Log::clearRecent();
    for (int i = 0; i < 30; ++i) s.frame();
    bool hitRock = false;
    // rfind with position 0 can match only at the start, which makes it a test for the prefix
    // "rock".
    for (const LogEntry& e : Log::recent()) hitRock = hitRock || e.text.rfind("rock", 0) == 0;
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(s.track()->smallExpPool->activeCount(), explosions);
    EXPECT_TRUE(hitRock) << "the shot reached the rocks";
    for (const LogEntry& e : Log::recent()) EXPECT_NE(e.text, "Not Road") << [&] { std::string all; for (const LogEntry& x : Log::recent()) all += x.text + " | "; return all; }();
}
