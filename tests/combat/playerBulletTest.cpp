// Pooled projectiles: what they burst on, and what they leave alone.
#include <gtest/gtest.h>

#include "combat/CombatScene.h"
#include "combat/playerBullet.h"
#include "platform/physics/RigidBody.h"
#include "run/RunPlatform.h"

using namespace gr;
using namespace gr::test;

namespace {

// Log lines naming what a projectile hit, since the last call.
int linesNamed(std::string_view name) {
    int n = 0;
    for (const LogEntry& e : Log::recent()) n += e.text == name ? 1 : 0;
    return n;
}

// Bursts on something of that name: a bullet logs the name of what it hit, then
// "Not Road" when it bursts there. (An enemy or obstacle counting a bullet that
// entered it logs "playerbullet" alone.)
int burstsOn(std::string_view name) {
    const auto lines = Log::recent();
    int n = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) n += lines[i].text == name && lines[i + 1].text == "Not Road" ? 1 : 0;
    return n;
}

}  // namespace

// The truck's bullet guns eject a case with every shot, beside the gun; the
// later shots of a burst start at fixed steps ahead of where the burst began,
// which at storm speed is among the cases and inside the truck. A bullet must
// fly through its own truck's cases and the truck itself, and burst only on
// what lies ahead.
TEST(playerBullet, NeverBurstsOnItsOwnTrucksCasesOnTheTruckOrOnAnotherOfItsShots) {
    struct Case {
        int truck;      // the three bullet guns: one, two and four shots a burst
        bool rapid;     // taps faster than a burst lasts: the bursts overlap
    };
    const Case cases[] = {{0, false}, {1, false}, {2, false}, {1, true}, {2, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "truck " << k.truck << (k.rapid ? " rapid" : " single"));
        CombatScene s(1, k.truck);
        s.holdEnemyFire();  // an enemy's shot on the truck is meant to burst there
        s.runUntil(6.0);    // past the intro: the truck drives at cruise speed
        MachineGun* g = s.gun("playertruck/Weapon_Primary");
        ASSERT_NE(g, nullptr);
        g->bulletsLeft = 1000;
        int onCases = 0, onTruck = 0, onShots = 0, casesSeen = 0;
        const double storm = s.now() + 6.0, end = s.now() + 16.0;
        double nextTap = s.now();
        bool stormTaken = false;
        while (s.now() < end && !carscript::isGameOver) {
            // Then at storm speed, when the later shots of a burst start beside and behind the truck.
            if (!stormTaken && s.now() >= storm) {
                s.pickUp(*s.track()->powerItemsPool, "power_strom");
                stormTaken = true;
            }
            if (s.now() >= nextTap) {
                g->gameObject().sendMessage(k.truck == 0 ? "Fire_Secondary" : "Fire_Primary");
                // One burst at a time: each request moves the next shots' start to the gun.
                nextTap = s.now() + (k.rapid ? 0.15 : g->roundsPerShot * g->lagBetweenShots + 0.1);
            }
            Log::clearRecent();
            s.frame();
            onCases += linesNamed("bulletshell");
            onTruck += linesNamed("playertruck");
            onShots += burstsOn("playerbullet");
            casesSeen = std::max(casesSeen, s.track()->shellPool->activeCount());
        }
        EXPECT_GT(1000 - g->bulletsLeft, 30) << "shots fired";
        EXPECT_GT(casesSeen, 3) << "cases were flying";
        EXPECT_EQ(onCases, 0);
        EXPECT_EQ(onTruck, 0);
        EXPECT_EQ(onShots, 0);
    }
}

// The pools are shared: a bullet the player fired, back in its pool and then
// fired by an enemy gun, hits the truck again.
TEST(playerBullet, APlayersBulletReusedByAnEnemyGunHitsTheTruck) {
    CombatScene s(1, 0);
    s.runUntil(6.0);
    MachineGun* g = s.gun("playertruck/Weapon_Primary");
    ASSERT_NE(g, nullptr);
    g->gameObject().sendMessage("Fire_Secondary");
    s.frame();
    GameObjectPool& pool = *s.track()->bulletPool;
    GameObject* b = nullptr;
    for (int i = 0; i < pool.poolLength() && !b; ++i)
        if (pool.member(i)->activeSelf()) b = pool.member(i);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->name(), "playerbullet");
    b->getComponent<playerBullet>()->Kill();
    s.frame();
    // Now an enemy's, coming at the truck from 40 m ahead.
    b->transform().setPosition(s.truck()->transform().position() + glm::vec3(0.0f, 3.0f, -40.0f));
    b->transform().setRotation(glm::quat(1, 0, 0, 0));
    b->setName("enemybullet");
    b->setActive(true);
    b->getComponent<RigidBody>()->setVelocity({0.0f, 0.0f, 120.0f});
    Log::clearRecent();
    const float before = s.car()->life();
    for (int i = 0; i < 30; ++i) s.frame();
    EXPECT_EQ(linesNamed("playertruck"), 1);
    EXPECT_LT(s.car()->life(), before) << [] { std::string all; for (const LogEntry& e : Log::recent()) all += e.text + " | "; return all; }();
    EXPECT_FALSE(b->activeSelf()) << "burst on the truck and back in its pool";
}
