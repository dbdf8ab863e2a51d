// The player truck in the real Gameplay scene: the intro drive, cruise,
// tilt steering and its dead zones, the road edge, the distance count at any
// frame rate, power-ups and their blinking, damage and death.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "data/StoredKeys.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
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
    Camera* mainCam = s.camera()->getComponent<Camera>();
    Camera* introCam = s.find("startingscenario_cam")->getComponent<Camera>();
    EXPECT_FALSE(mainCam->enabled());
    EXPECT_TRUE(introCam->enabled());
    ASSERT_TRUE(s.runUntil([] { return !carscript::isStartingScenario; }, 4.25));
    EXPECT_GT(s.now(), 4.2);
    EXPECT_EQ(carscript::carInitialSpeed, 80.0f);
    EXPECT_TRUE(mainCam->enabled());
    EXPECT_FALSE(introCam->enabled());
    // The intro camera rose behind the truck and handed over 10 m behind it, 7 m up.
    glm::vec3 ic = s.find("startingscenario_cam")->transform().position();
    EXPECT_NEAR(ic.y, 7.0f, 0.05f);
    EXPECT_NEAR(ic.x, 0.0f, 0.05f);
    EXPECT_NEAR(ic.z - s.truckZ(), 10.0f, 1.0f);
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
    EXPECT_FLOAT_EQ(s.camera()->getComponent<Camera>()->fieldOfView(), 101.0f);  // widened a degree a frame while at most 100

    s.runUntil(t0 + 12.1);
    EXPECT_EQ(carscript::stromstatus, carscript::StromStatus::blinking);
    EXPECT_EQ(carscript::carInitialSpeed, 80.0f);
    EXPECT_TRUE(s.car()->blinking());
    EXPECT_FALSE(s.car()->cameraShaking());
    EXPECT_FALSE(power1->activeSelf());
    EXPECT_FALSE(flicker->enabled());
    s.frame();
    EXPECT_EQ(s.car()->stormEffect(), nullptr);  // destroyed at the end of that frame
    // Blinking: hidden for the first 0.125 s of every 0.5 s; the muzzle flash is not the blinking's.
    Renderer* body = s.truck()->transform().find("body")->gameObject().getComponent<Renderer>();
    Renderer* flash = s.truck()->transform().find("Weapon_Primary/muzzle_flash")->gameObject().getComponent<Renderer>();
    int hidden = 0, frames = 0;
    while (s.now() < t0 + 14.9) {
        s.frame();
        ++frames;
        hidden += !body->enabled();
        EXPECT_FALSE(flash->enabled());
    }
    EXPECT_NEAR(static_cast<double>(hidden) / frames, 0.25, 0.03);
    EXPECT_TRUE(s.car()->blinking());
    s.runUntil(t0 + 15.2);
    EXPECT_FALSE(s.car()->blinking());
    EXPECT_TRUE(body->enabled());
    EXPECT_FALSE(flash->enabled());
    // The view narrows back by a degree a frame, then the storm is over.
    EXPECT_EQ(carscript::stromstatus, carscript::StromStatus::FOV);
    s.runUntil(t0 + 16.0);
    EXPECT_EQ(carscript::stromstatus, carscript::StromStatus::deactive);
    EXPECT_FLOAT_EQ(s.camera()->getComponent<Camera>()->fieldOfView(), 60.0f);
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

    // A hollow power-up makes the truck see-through and shields it while running and blinking.
    Renderer* body = s.truck()->transform().find("body")->gameObject().getComponent<Renderer>();
    Renderer* tyre = s.truck()->transform().find("RR")->gameObject().getComponent<Renderer>();
    MaterialPtr ownBody = body->sharedMaterial(), ownTyre = tyre->sharedMaterial();
    s.pickUp(*s.track()->powerItemsPool, "power_hollow");
    EXPECT_EQ(carscript::hollowstatus, carscript::HollowStatus::running);
    EXPECT_EQ(body->sharedMaterial()->name(), "hollowbody");
    EXPECT_EQ(tyre->sharedMaterial()->name(), "hollowtyre");
    float before = carscript::cntPlayerLife;
    s.car()->collidedWith(*bullet);
    EXPECT_EQ(carscript::cntPlayerLife, before);
    s.runUntil(s.now() + 12.5);
    EXPECT_EQ(carscript::hollowstatus, carscript::HollowStatus::blinking);
    EXPECT_EQ(body->sharedMaterial(), ownBody);  // its own looks are back as the blinking starts
    EXPECT_EQ(tyre->sharedMaterial(), ownTyre);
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
    int cash = carscript::collectedPoints;
    s.car()->collidedWith(*bullet);
    s.pickUp(*s.track()->cashPool, "cash");
    EXPECT_EQ(carscript::cntPlayerLife, life);
    EXPECT_EQ(carscript::collectedPoints, cash);
    float z = s.truckZ();
    s.runUntil(s.now() + 1.0);
    EXPECT_EQ(s.truckZ(), z);
}

TEST(carscript, DeathRaisesTheLongestFightOnlyWhenLongerAndKeepsTheCollectedCash) {
    GameplayScene s;
    ASSERT_TRUE(s.loaded());
    s.runUntil(10.0);
    int before = carscript::collectedPoints;
    s.pickUp(*s.track()->cashPool, "cash");
    s.pickUp(*s.track()->cashPool, "cash");
    EXPECT_EQ(carscript::collectedPoints, before + 40);
    carscript::cntPlayerLife = 10.0f;
    GameObject* missile = s.engine().createObject("enemymissile");
    GameObject* bullet = s.engine().createObject("enemybullet");
    s.car()->collidedWith(*missile);
    EXPECT_FALSE(carscript::isGameOver);
    EXPECT_NEAR(carscript::cntPlayerLife, 0.1f, 1e-6f);  // the truck's resistance no longer counts
    s.car()->collidedWith(*bullet);
    EXPECT_TRUE(carscript::isGameOver);
    EXPECT_NEAR(s.settings().getFloat(keys::longestfight), carscript::runDistance * 0.0005399568f, 1e-6f);
    EXPECT_EQ(s.settings().getInt(keys::achievement_cash), carscript::collectedPoints);
    // The death: the explosion at once, a death camera, the big explosion at 1.5 s, the camera off at 2.5 s.
    GameObject* boom = s.find("playerexplosion");
    ASSERT_NE(boom, nullptr);
    EXPECT_FLOAT_EQ(boom->transform().position().y, 2.5f);
    auto deathCams = [&] {
        int on = 0;
        for (const char* n : {"deathcam1", "deathcam2"}) on += s.truck()->transform().find(n)->gameObject().getComponent<Camera>()->enabled();
        return on;
    };
    EXPECT_EQ(deathCams(), 1);
    double t0 = s.now();
    s.runUntil(t0 + 1.4);
    EXPECT_TRUE(boom->activeSelf());
    s.runUntil(t0 + 1.6);
    EXPECT_FALSE(boom->activeSelf());
    int big = 0;
    s.engine().forEachObject([&](GameObject& o) { big += o.name() == "bigexplosion(Clone)"; });
    EXPECT_EQ(big, 1);
    EXPECT_EQ(deathCams(), 1);
    s.runUntil(t0 + 2.6);
    EXPECT_EQ(deathCams(), 0);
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
    float biggest = 0.0f;
    while (s.now() < t0 + 0.3) {
        s.frame();
        biggest = std::max(biggest, s.truck()->transform().localScale().x);
    }
    EXPECT_GT(biggest, 5.5f);  // the punch
    s.runUntil(t0 + 2.0);
    EXPECT_NEAR(s.truck()->transform().localScale().x, 6.5f, 1e-3f);  // grown, and it stays so
    s.runUntil(t0 + 11.9);
    EXPECT_NEAR(s.truck()->transform().localScale().x, 6.5f, 1e-3f);
    s.runUntil(t0 + 12.1);
    EXPECT_EQ(carscript::jumbostatus, carscript::JumboStatus::blinking);
    s.runUntil(t0 + 14.2);
    EXPECT_NEAR(s.truck()->transform().localScale().x, 5.0f, 1e-3f);  // back over 2 s
    s.runUntil(t0 + 15.2);
    EXPECT_EQ(carscript::jumbostatus, carscript::JumboStatus::deactive);
}

TEST(carscript, AmmunitionPickupsGoToTheirGunsAndLeaveNothingBehind) {
    GameplayScene s(2, 5);  // truck 5: MG and rocket launcher
    ASSERT_TRUE(s.loaded());
    s.runUntil(5.0);
    Engine& e = s.engine();
    int before = e.objectCount();
    for (const char* name : {"prefabs/power/ammo_bullet_MG", "prefabs/power/ammo_rocket"}) {
        GameObject* p = e.instantiate(name, s.truck()->transform().position() + glm::vec3(20, 0, 0), glm::quat(1, 0, 0, 0));
        ASSERT_NE(p, nullptr);
        ObjectRef ref = p;
        s.car()->triggerEntered(*p);
        EXPECT_FALSE(p->activeSelf());
        s.frame();
        // A created pickup is gone for good once taken (nothing else would ever remove an inactive one).
        EXPECT_EQ(ref.get(), nullptr) << name;
    }
    EXPECT_EQ(Log::count("Collision Tag = tagAmmos"), 2u);
    s.frame();
    int cylinders = 0;
    e.forEachObject([&](GameObject& o) { cylinders += o.name() == "cylinder15(Clone)"; });
    EXPECT_EQ(cylinders, 2);  // the pickup effect, which cleans itself up
    s.runUntil(s.now() + 2.0);
    cylinders = 0;
    e.forEachObject([&](GameObject& o) { cylinders += o.name() == "cylinder15(Clone)"; });
    EXPECT_EQ(cylinders, 0);
    EXPECT_LE(e.objectCount(), static_cast<std::size_t>(before) + 4u);
}
