// An enemy gun turns toward where the truck will be when its shot meets it,
// at the truck's upper body, no faster than its turn speed, and swings back to
// rest once the truck is out of its arc.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/Registration.h"
#include "combat/GunAim.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

using namespace gr;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Range {
    Engine e;
    GameObject* truck = nullptr;
    GameObject* gun = nullptr;
    GunAim* aim = nullptr;
    Range() {
        registerAllComponents(TypeRegistry::global());
        truck = e.createObject("playertruck");
        truck->setTag("Player");
        gun = e.createObject("gun");
        gun->transform().setPosition({8.0f, 2.6f, -300.0f});  // beside the road, ahead; at rest it faces +z, the truck's way
        aim = &gun->addComponent<GunAim>();
    }
    // The truck drives toward -z at speed (m/s), x across, for the given frames.
    void drive(float x, float speed, int frames) {
        for (int i = 0; i < frames; ++i) {
            glm::vec3 p = truck->transform().position();
            truck->transform().setPosition({x, 0.0f, p.z - speed * static_cast<float>(kFrame)});
            e.runFrame(kFrame);
        }
    }
    glm::vec3 forward() const { return gun->transform().forward(); }
};

}  // namespace

// A shot leaving along the gun's forward at shotSpeed meets the truck where
// the gun points: the aim point is the truck's position then, raised.
TEST(GunAim, LeadsTheTruckToWhereTheShotMeetsIt) {
    struct Case {
        float truckX, speed, shotSpeed;
    };
    for (const Case& c : {Case{0.0f, 80.0f, 140.0f}, Case{-3.0f, 150.0f, 140.0f}, Case{2.0f, 20.0f, 300.0f}, Case{0.0f, 80.0f, 0.0f}}) {
        SCOPED_TRACE(c.speed);
        Range r;
        r.aim->shotSpeed = c.shotSpeed;
        r.truck->transform().setPosition({c.truckX, 0.0f, -50.0f});
        r.drive(c.truckX, c.speed, 60);  // a second: the gun has turned and knows the truck's speed
        const glm::vec3 from = r.gun->transform().position();
        const glm::vec3 truck = r.truck->transform().position();
        const glm::vec3 aim = r.aim->aimPoint();
        EXPECT_NEAR(aim.y, r.aim->aimHeight, 1e-4f) << "at the upper body";
        EXPECT_NEAR(aim.x, c.truckX, 1e-3f);
        if (c.shotSpeed <= 0.0f) {
            EXPECT_NEAR(aim.z, truck.z, 1e-3f) << "no lead";
        } else {
            // The truck reaches the aim point when the shot does.
            const float truckTime = (truck.z - aim.z) / c.speed;
            const float shotTime = glm::length(aim - from) / c.shotSpeed;
            EXPECT_GT(truckTime, 0.0f) << "ahead of the truck";
            EXPECT_NEAR(truckTime, shotTime, 0.01f);
        }
        EXPECT_GT(glm::dot(r.forward(), glm::normalize(aim - from)), 0.9999f) << "pointed there";
    }
}

// It turns at most turnSpeed degrees a second; a truck that has driven past
// (out of the arc round its rest pose) is not followed: the gun goes back to rest.
TEST(GunAim, TurnsNoFasterThanItsSpeedAndReturnsToRestOnceTheTruckIsPast) {
    Range r;
    r.aim->turnSpeed = 30.0f;
    r.aim->shotSpeed = 0.0f;
    r.truck->transform().setPosition({60.0f, 0.0f, -290.0f});  // far to the side: about 80 degrees off the rest pose
    r.aim->maxAngle = 85.0f;
    const glm::quat start = r.gun->transform().rotation();
    r.drive(60.0f, 0.0f, 30);  // half a second
    const float turned = glm::degrees(glm::angle(glm::inverse(start) * r.gun->transform().rotation()));
    EXPECT_NEAR(turned, 15.0f, 0.6f);
    // Behind it now.
    r.truck->transform().setPosition({0.0f, 0.0f, -400.0f});
    r.aim->turnSpeed = 1000.0f;
    r.drive(0.0f, 0.0f, 30);
    EXPECT_GT(glm::dot(r.forward(), glm::vec3(0.0f, 0.0f, 1.0f)), 0.9999f) << "back at rest";
}
