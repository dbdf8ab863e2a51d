// The enemy templates on the road: each is laid ahead of the truck the way the
// spawner lays it, the truck drives through headless with no input, and what
// the template is for happens: a helicopter comes down to its attack height
// before the truck reaches it, the truck overtakes traffic and the car is
// cleaned up only once it is behind, a police car in the way is rammed and
// its wreck goes up, a sentry turns to the truck and fires.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "data/StoredSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "support/GameplayScene.h"

using namespace gr;
using namespace gr::test;

namespace {

// Counts the "Fire" requests a sentry sends to its own object.
class FireCounter : public Component {
public:
    int fires = 0;
    void Fire() { ++fires; }
    static void registerOnce() {
        static bool done = false;
        if (done) return;
        done = true;
        TypeRegistry::global().add<FireCounter>("TestFireCounter").method("Fire", &FireCounter::Fire);
    }
};

struct Road : GameplayScene {
    Road() {
        runUntil([] { return !carscript::isStartingScenario; }, 20.0);
        // Only the template under test on the road: the spawner lays nothing more.
        if (createtrack* t = track()) t->cancelInvoke();
    }
    // A template laid as the spawner lays it: at the road's middle, `ahead` metres before the camera.
    GameObject* lay(const std::string& templ, float ahead, float x = 0.0f) {
        return engine().instantiate("prefabs/enemies/" + templ, {x, 0.0f, cameraZ() - ahead}, glm::quat(1, 0, 0, 0));
    }
    static GameObject* child(GameObject* root, std::string_view path) {
        Transform* t = root ? root->transform().find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
};

}  // namespace

TEST(EnemyTemplates, AHelicopterComesDownToItsAttackHeightBeforeTheTruckReachesIt) {
    for (const char* side : {"chopper_left", "chopper_right"}) {
        SCOPED_TRACE(side);
        Road s;
        ObjectRef group = s.lay(side, 800.0f);
        GameObject* heli = Road::child(group.get(), "chopper");
        ASSERT_NE(heli, nullptr);
        const float startY = heli->transform().position().y;
        const float heliZ = heli->transform().position().z;
        float lowest = startY;
        bool sounded = false;
        // Until the truck draws level with it (or it is retired first).
        s.runUntil([&] {
            lowest = std::min(lowest, heli->transform().position().y);
            if (auto* a = heli->getComponent<AudioSource>(); a && a->isPlaying()) sounded = true;
            return !group.get() || !group.get()->activeSelf() || s.truckZ() <= heliZ;
        }, s.now() + 30.0);
        EXPECT_GT(startY, 15.0f) << "it waits high up";
        EXPECT_NEAR(lowest, 4.0f, 0.05f) << "it reached its attack height before the truck came level (lowest " << lowest << ")";
        EXPECT_TRUE(group.get() && group.get()->activeSelf()) << "it was still on the road when the truck came";
        EXPECT_TRUE(sounded) << "its rotor sound started with the descent";
    }
}

TEST(EnemyTemplates, TheTruckOvertakesTrafficAndTheCarIsCleanedUpOnlyOnceBehind) {
    for (const char* side : {"trafficcar_left", "trafficcar_right"}) {
        SCOPED_TRACE(side);
        Road s;
        ObjectRef group = s.lay(side, 300.0f);
        GameObject* car = Road::child(group.get(), "car");
        ASSERT_NE(car, nullptr);
        const float startZ = car->transform().position().z;
        bool overtaken = s.runUntil([&] {
            return !group.get()->activeSelf() || s.truckZ() < car->transform().position().z;
        }, s.now() + 40.0);
        ASSERT_TRUE(overtaken);
        EXPECT_TRUE(group.get()->activeSelf()) << "the car was retired ahead of the truck";
        EXPECT_LT(car->transform().position().z, startZ - 200.0f) << "the car drives on meanwhile";
        // Behind now: it goes once it is 56 m behind the camera, not before.
        float behindWhenRetired = 0.0f;  // in its last frame on the road (a retired car is put back where it started)
        bool retired = s.runUntil([&] {
            if (!group.get()->activeSelf()) return true;
            behindWhenRetired = car->transform().position().z - s.cameraZ();
            return false;
        }, s.now() + 20.0);
        EXPECT_TRUE(retired) << "the car is cleaned up once behind";
        EXPECT_GE(behindWhenRetired, 54.0f) << "about 56 m behind the camera, give or take a frame of travel";
        EXPECT_LT(behindWhenRetired, 60.0f);
    }
}

TEST(EnemyTemplates, APoliceCarInTheWayIsRammedOnceAndItsWreckGoesUp) {
    Road s;
    // The car sits 3.5 m left of its group: the group 3.5 m right puts it on the truck's line.
    ObjectRef group = s.lay("policecar_left", 200.0f, -3.5f);
    GameObject* car = Road::child(group.get(), "car");
    ASSERT_NE(car, nullptr);
    const float restY = car->transform().position().y;
    const int destroyed = StoredSettings::GetInt("enemiesdestroyed");
    const float life = s.car()->life();
    bool flew = s.runUntil([&] { return car->transform().position().y > restY + 0.5f; }, s.now() + 10.0);
    EXPECT_TRUE(flew) << "the wreck did not go up";
    s.runUntil(s.now() + 1.0);
    EXPECT_EQ(StoredSettings::GetInt("enemiesdestroyed"), destroyed + 1);
    EXPECT_EQ(Log::count("Cnt Damage = 0.4"), 1u) << "the ram costs the truck 0.4 of its life, once";
    EXPECT_LT(s.car()->life(), life);
}

TEST(EnemyTemplates, ASentryTurnsToTheTruckAndFires) {
    FireCounter::registerOnce();
    for (const char* side : {"sentrygun_left", "sentrygun_right"}) {
        SCOPED_TRACE(side);
        Road s;
        ObjectRef group = s.lay(side, 400.0f);
        GameObject* sentry = Road::child(group.get(), "sentry");
        ASSERT_NE(sentry, nullptr);
        auto& counter = sentry->addComponent<FireCounter>();
        float best = 180.0f;
        s.runUntil([&] {
            const glm::vec3 to = glm::normalize(s.truck()->transform().position() - sentry->transform().position());
            const glm::vec3 fwd = sentry->transform().forward();
            best = std::min(best, glm::degrees(std::acos(std::clamp(glm::dot(fwd, to), -1.0f, 1.0f))));
            return s.truckZ() <= sentry->transform().position().z + 20.0f;
        }, s.now() + 20.0);
        EXPECT_LT(best, 10.0f) << "it turned to the truck";
        EXPECT_GT(counter.fires, 0) << "and fired while aimed";
    }
}
