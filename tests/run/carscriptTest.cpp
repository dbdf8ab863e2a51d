// The player truck in the real Gameplay scene: the intro drive, cruise,
// tilt steering and its dead zones, the road edge, the distance count at any
// frame rate, power-ups and their blinking, damage and death.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "data/StoredKeys.h"
#include "run/GameObjectPool.h"
#include "run/lightflicker.h"
#include "support/GameplayScene.h"

using namespace gr;
using test::GameplayScene;

namespace {

float yawOf(GameObject* o) {
    float y = o->transform().eulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
}

}  // namespace

TEST(carscript, IntroDrivesAt40WithoutDistanceOrSteeringForFourPointTwoSecondsThenCruisesAt80) {
    GameplayScene s;
    ASSERT_TRUE(s.loaded());
    ASSERT_NE(s.car(), nullptr);
    EXPECT_TRUE(carscript::isStartingScenario);
    s.tilt(0.3f);  // would yaw 12 degrees once steering applies
    s.runUntil(0.5);
    float z0 = s.truckZ();
    s.runUntil(4.0);
    EXPECT_NEAR(z0 - s.truckZ(), 40.0f * 3.5f, 1.0f);  // 40 m/s
    EXPECT_TRUE(carscript::isStartingScenario);
    EXPECT_EQ(carscript::carInitialSpeed, 40.0f);
    EXPECT_EQ(carscript::runDistance, 0.0f);
    EXPECT_NEAR(yawOf(s.truck()), 0.0f, 1e-3f);
    EXPECT_NEAR(s.truck()->transform().position().x, 0.0f, 1e-4f);
    s.runUntil(4.2);
    EXPECT_TRUE(carscript::isStartingScenario);  // the routine began on the first frame, 1/60 s in
    s.runUntil(4.25);
    EXPECT_FALSE(carscript::isStartingScenario);
    EXPECT_EQ(carscript::carInitialSpeed, 80.0f);
    s.runUntil(5.0);
    float z1 = s.truckZ();
    s.tilt(0.0f);
    s.runUntil(6.0);
    EXPECT_NEAR(z1 - s.truckZ(), 80.0f, 1.0f);
    EXPECT_GT(carscript::runDistance, 0.0f);
}

TEST(carscript, TiltSteersOnlyInsideTheBandAndTheRoadEdgeClampsWithAGentleTurn) {
    GameplayScene s;
    ASSERT_TRUE(s.loaded());
    s.runUntil(4.5);
    struct Case {
        float nx;
        float yaw;  // degrees; positive bends the path toward -x
    } cases[] = {{0.04f, 0.0f}, {0.65f, 0.0f}, {0.3f, 12.0f}, {-0.3f, -12.0f}, {0.05f, 2.0f}, {-0.04f, 0.0f}, {0.59f, 23.6f}};
    for (const Case& c : cases) {
        s.truck()->transform().setPosition({0.0f, 0.0f, s.truckZ()});
        s.tilt(c.nx);
        s.frame();
        EXPECT_NEAR(yawOf(s.truck()), c.yaw, 0.05f) << "nx " << c.nx;
    }
    // Past the edge: put back on the boundary in the same frame, steering scaled by 10.
    for (float x : {7.0f, -7.0f}) {
        s.tilt(0.3f);
        glm::vec3 p = s.truck()->transform().position();
        s.truck()->transform().setPosition({x, p.y, p.z});
        s.truck()->transform().setRotation(glm::quat(1, 0, 0, 0));
        s.frame();
        EXPECT_FLOAT_EQ(s.truck()->transform().position().x, x > 0 ? 6.5f : -6.5f);
        EXPECT_EQ(s.car()->turnScale(), 10.0f);
        EXPECT_NEAR(yawOf(s.truck()), 3.0f, 0.05f);
    }
    // Tilted to the right the path bends toward -x (screen right).
    s.truck()->transform().setPosition({0.0f, 0.0f, s.truckZ()});
    s.tilt(0.3f);
    s.runUntil(s.now() + 0.5);
    EXPECT_LT(s.truck()->transform().position().x, -3.0f);
}

TEST(carscript, DistanceIsTheDistanceDrivenWhateverTheFrameRate) {
    // At 120 frames per second a frame covers 0.67 m at 80 m/s; whole metres are
    // counted and the fraction carried, so nothing is lost.
    float counted[2];
    double rates[2] = {1.0 / 60.0, 1.0 / 120.0};
    for (int i = 0; i < 2; ++i) {
        GameplayScene s(1, 0, 1, rates[i]);
        ASSERT_TRUE(s.loaded());
        s.runUntil(5.0);
        float d0 = carscript::runDistance, z0 = s.truckZ();
        s.runUntil(15.0);
        float driven = z0 - s.truckZ();
        counted[i] = carscript::runDistance - d0;
        EXPECT_NEAR(counted[i], driven, 1.5f) << "frame " << rates[i];
        EXPECT_NEAR(counted[i], 800.0f, 2.0f);
        EXPECT_LT(s.car()->distanceCarried(), 1.0);
    }
    EXPECT_NEAR(counted[0], counted[1], 2.0f);
}

TEST(carscript, WheelsTurnAndTheTruckMovesOnlyWhileNotPausedOrOver) {
    GameplayScene s;
    ASSERT_TRUE(s.loaded());
    s.runUntil(5.0);
    GameObject* wheel = &s.truck()->transform().find("FL")->gameObject();
    glm::quat w0 = wheel->transform().localRotation();
    float z0 = s.truckZ();
    carscript::blnPause = true;
    s.runUntil(6.0);
    EXPECT_EQ(s.truckZ(), z0);
    EXPECT_NEAR(glm::dot(wheel->transform().localRotation(), w0), 1.0f, 1e-6f);
    carscript::blnPause = false;
    s.frame();
    s.frame();
    EXPECT_LT(s.truckZ(), z0);
    EXPECT_LT(std::abs(glm::dot(wheel->transform().localRotation(), w0)), 0.9999f);
}

TEST(carscript, StormRaisesTheSpeedAtOnceRunsTwelveSecondsAndEndsInThreeSecondsOfBlinking) {
    GameplayScene s;
    ASSERT_TRUE(s.loaded());
    s.runUntil(5.0);
    GameObject* power1 = &s.truck()->transform().find("power1")->gameObject();
    EXPECT_FALSE(power1->activeSelf());
    s.pickUp(*s.track()->powerItemsPool, "power_strom");
    EXPECT_EQ(carscript::carInitialSpeed, 150.0f);  // at once, not on the next frame
    EXPECT_EQ(carscript::stromstatus, carscript::StromStatus::running);
    EXPECT_TRUE(power1->activeSelf());
    ASSERT_NE(s.car()->stormEffect(), nullptr);
    EXPECT_EQ(s.car()->stormEffect()->name(), "stormeffect");
    auto* flicker = s.find("Directional_light")->getComponent<lightflicker>();
    EXPECT_TRUE(flicker->enabled());

    // A second storm while the first runs changes nothing.
    double t0 = s.now();
    s.runUntil(t0 + 6.0);
    s.pickUp(*s.track()->powerItemsPool, "power_strom");
    EXPECT_EQ(carscript::stromstatus, carscript::StromStatus::running);
    float z = s.truckZ();
    s.runUntil(t0 + 7.0);
    EXPECT_NEAR(z - s.truckZ(), 150.0f, 3.0f);
    EXPECT_TRUE(s.car()->cameraShaking());

    s.runUntil(t0 + 12.1);
    EXPECT_EQ(carscript::stromstatus, carscript::StromStatus::blinking);
    EXPECT_EQ(carscript::carInitialSpeed, 80.0f);
    EXPECT_TRUE(s.car()->blinking());
    EXPECT_FALSE(s.car()->cameraShaking());
    EXPECT_FALSE(power1->activeSelf());
    EXPECT_FALSE(flicker->enabled());
    s.frame();
    EXPECT_EQ(s.car()->stormEffect(), nullptr);  // destroyed at the end of that frame
    s.runUntil(t0 + 14.9);
    EXPECT_TRUE(s.car()->blinking());
    s.runUntil(t0 + 15.2);
    EXPECT_FALSE(s.car()->blinking());
    EXPECT_NE(carscript::stromstatus, carscript::StromStatus::blinking);
    EXPECT_NE(carscript::stromstatus, carscript::StromStatus::running);
}

TEST(carscript, DamageIsAFloatSubtractionPowerUpsShieldAndDeathStoresTheLongestFight) {
    GameplayScene s;
    ASSERT_TRUE(s.loaded());
    s.runUntil(5.0);
    carscript::cntPlayerLife = 3.0f;  // the truck's resistance, as the HUD sets it
    GameObject* bullet = s.engine().createObject("enemybullet");
    GameObject* pebble = s.engine().createObject("pebble");
    s.car()->collidedWith(*pebble);
    EXPECT_EQ(carscript::cntPlayerLife, 3.0f);
    for (int i = 0; i < 5; ++i) s.car()->collidedWith(*bullet);
    EXPECT_GT(carscript::cntPlayerLife, 0.0f);  // 1 - 5 * 0.2 in float arithmetic
    EXPECT_LT(carscript::cntPlayerLife, 1e-6f);
    EXPECT_FALSE(carscript::isGameOver);
    EXPECT_TRUE(Log::contains("Cnt Damage = 0.2"));

    // A hollow power-up shields while running and blinking.
    s.pickUp(*s.track()->powerItemsPool, "power_hollow");
    EXPECT_EQ(carscript::hollowstatus, carscript::HollowStatus::running);
    float before = carscript::cntPlayerLife;
    s.car()->collidedWith(*bullet);
    EXPECT_EQ(carscript::cntPlayerLife, before);
    s.runUntil(s.now() + 12.5);
    EXPECT_EQ(carscript::hollowstatus, carscript::HollowStatus::blinking);
    s.car()->collidedWith(*bullet);
    EXPECT_EQ(carscript::cntPlayerLife, before);

    s.settings().setFloat(keys::longestfight, 1000.0f);
    s.runUntil(s.now() + 3.1);
    float distance = carscript::runDistance;
    s.car()->collidedWith(*bullet);
    EXPECT_TRUE(carscript::isGameOver);
    EXPECT_LE(carscript::cntPlayerLife, 0.0f);
    EXPECT_EQ(s.settings().getFloat(keys::longestfight), 1000.0f);  // not larger: unchanged
    EXPECT_GT(distance, 0.0f);
    // After death nothing has an effect.
    float life = carscript::cntPlayerLife;
    s.car()->collidedWith(*bullet);
    s.pickUp(*s.track()->cashPool, "cash");
    EXPECT_EQ(carscript::cntPlayerLife, life);
    EXPECT_EQ(carscript::collectedPoints, 0);
    float z = s.truckZ();
    s.runUntil(s.now() + 1.0);
    EXPECT_EQ(s.truckZ(), z);
}

TEST(carscript, DeathRaisesTheLongestFightOnlyWhenLongerAndKeepsTheCollectedCash) {
    GameplayScene s;
    ASSERT_TRUE(s.loaded());
    s.runUntil(10.0);
    s.pickUp(*s.track()->cashPool, "cash");
    s.pickUp(*s.track()->cashPool, "cash");
    EXPECT_EQ(carscript::collectedPoints, 40);
    carscript::cntPlayerLife = 10.0f;
    GameObject* missile = s.engine().createObject("enemymissile");
    GameObject* bullet = s.engine().createObject("enemybullet");
    s.car()->collidedWith(*missile);
    EXPECT_FALSE(carscript::isGameOver);
    EXPECT_NEAR(carscript::cntPlayerLife, 0.1f, 1e-6f);  // the truck's resistance no longer counts
    s.car()->collidedWith(*bullet);
    EXPECT_TRUE(carscript::isGameOver);
    EXPECT_NEAR(s.settings().getFloat(keys::longestfight), carscript::runDistance * 0.0005399568f, 1e-6f);
    EXPECT_EQ(s.settings().getInt(keys::achievement_cash), 40);
}

TEST(carscript, CashIsCreditedAndStoredAtEachPickup) {
    GameplayScene s;
    ASSERT_TRUE(s.loaded());
    s.settings().setInt(keys::totalcash, 1000);
    s.settings().setInt(keys::totalearning, 1000);
    s.runUntil(5.0);
    for (int i = 0; i < 3; ++i) s.pickUp(*s.track()->cashPool, "cash");
    EXPECT_EQ(carscript::collectedPoints, 60);
    EXPECT_EQ(s.settings().getInt(keys::totalcash), 1060);
    EXPECT_EQ(s.settings().getInt(keys::totalearning), 1060);
    EXPECT_EQ(s.settings().getInt(keys::achievement_cash), 0);  // only when a run is lost
    EXPECT_EQ(Log::count("Collision Tag = tagCash"), 3u);
    EXPECT_EQ(s.track()->cashPool->activeCount(), 0);  // each pickup went back to its pool
}

TEST(carscript, JumboGrowsTheTruckAndShrinksItBackAfterTwelveSeconds) {
    GameplayScene s;
    ASSERT_TRUE(s.loaded());
    s.runUntil(5.0);
    s.pickUp(*s.track()->powerItemsPool, "power_jumbo");
    EXPECT_EQ(carscript::jumbostatus, carscript::JumboStatus::running);
    double t0 = s.now();
    s.runUntil(t0 + 12.1);
    EXPECT_EQ(carscript::jumbostatus, carscript::JumboStatus::blinking);
    s.runUntil(t0 + 15.2);
    EXPECT_EQ(carscript::jumbostatus, carscript::JumboStatus::deactive);
}
