// The gun: bursts in game time, spacing, ammunition, naming, chase views, flash.
#include <gtest/gtest.h>

#include <limits>

#include "combat/CombatScene.h"
#include "combat/playerBullet.h"
#include "run/RunPlatform.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

using namespace gr;
using namespace gr::test;

// Each tap starts its own burst, so a second tap inside the first burst must add shots without
// delaying or cutting off those still due. Two taps of two rounds take 50 down to 46.
TEST(MachineGun, TurretGunFiresTwoShotsApartPerTapAndASecondTapStartsAnotherBurstAtOnce) {
    CombatScene s(1, 1);  // truck 1: a turret gun, its only weapon
    ASSERT_TRUE(s.loaded());
    MachineGun* g = s.gun("playertruck/Weapon_Primary");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->roundsPerShot, 2);
    g->bulletsLeft = 50;
    s.runUntil(1.0);
    ASSERT_TRUE(s.tap("btnBulletRight"));
    // The first shot has already been recorded when tap returns, so no further frame is run before
    // reading t0.
    const double t0 = s.listener->times.at(0);
    s.runUntil(t0 + 0.1);
    ASSERT_TRUE(s.tap("btnBulletRight"));  // 0.1 s later
    s.runUntil(t0 + 1.0);
    // The times are in order of firing, so the two bursts interleave: entries 0 and 2 belong to
    // the first tap, 1 and 3 to the second. The size is asserted first because the checks below
    // index up to 3.
    const auto& t = s.listener->times;
    ASSERT_EQ(t.size(), 4u);
    // Two bursts side by side: t0, t0 + 0.2 and, from the second tap, t0 + ~0.1, + ~0.3.
    EXPECT_NEAR(t[1] - t0, 0.1 + 1.0 / 60.0, 0.02);
    EXPECT_NEAR(t[2] - t0, 0.2, 0.02);
    EXPECT_NEAR(t[3] - t[1], 0.2, 0.02);
    EXPECT_EQ(g->bulletsLeft, 46);
}

// The count decides only whether a burst may start. With 1 round and four per burst, all four
// shots leave and the count stops at 0 instead of running to -3.
TEST(MachineGun, AmmunitionIsTestedBeforeTheBurstOnly) {
    struct Case {
        const char* what;
        int bullets;
        int rounds;      // forced rounds per shot (-1: the gun's own)
        int shots;       // counter messages
        int bulletsEnd;
    };
    const Case cases[] = {
        {"one round left, four per burst: the whole burst leaves", 1, -1, 4, 0},
        {"no rounds: nothing leaves, no message", 0, -1, 0, 0},
        {"a negative count is held at zero", -3, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CombatScene s(1, 2);  // truck 2: a sentry-kind gun, four rounds a burst
        MachineGun* g = s.gun("playertruck/Weapon_Primary");
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->roundsPerShot, 4);
        g->bulletsLeft = c.bullets;
        s.runUntil(1.0);
        // Counting active projectiles as well as messages catches a bullet that left the pool
        // without a counter message.
        const int before = s.activeBullets();
        g->Fire_Secondary();
        s.runUntil(2.0);
        EXPECT_EQ(static_cast<int>(s.listener->times.size()), c.shots);
        EXPECT_EQ(g->bulletsLeft, c.bulletsEnd);
        if (c.shots == 0) {
            EXPECT_EQ(s.activeBullets(), before);
        }
    }
}

// Zero rounds per shot makes a burst of no shots, so even with 10 rounds in stock nothing is sent
// and nothing is spent. The five requests are spread over 1.5 s of game time.
TEST(MachineGun, ALauncherLeftAtZeroRoundsPerShotNeverFires) {
    CombatScene s(2, 4);  // truck 4: bullet gun and grenade launcher
    MachineGun* g = s.gun("playertruck/Weapon_Secondary");
    ASSERT_NE(g, nullptr);
    g->roundsPerShot = 0;
    g->bulletsLeft = 10;
    for (int i = 0; i < 5; ++i) {
        g->Fire_Secondary();
        s.runUntil(s.now() + 0.3);
    }
    EXPECT_TRUE(s.listener->times.empty());
    EXPECT_EQ(g->bulletsLeft, 10);
}

TEST(MachineGun, AnEnemyGunComesBackWithTwentyRounds) {
    CombatScene s(1, 0);
    GameObject* car = findIncludingInactive(s.engine(), "_enemies/Level1/policecar_left_0");
    ASSERT_NE(car, nullptr);
    car->setActive(true);
    s.frame();
    MachineGun* g = car->transform().find("car/gun")->gameObject().getComponent<MachineGun>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->bulletsLeft, 20);
    g->bulletsLeft = 3;
    car->setActive(false);
    // No frame runs before the check, so the refill has to happen in the activation itself. It
    // sets the count and does not add to it: 3 becomes 20, not 23.
    car->setActive(true);
    EXPECT_EQ(g->bulletsLeft, 20);
}

TEST(MachineGun, ProjectilesCarryTheNameTheirGunGaveThem) {
    // An enemy gun firing first from the shared pool of player-bullet templates.
    CombatScene s(1, 0);
    GameObject* car = findIncludingInactive(s.engine(), "_enemies/Level1/policecar_left_0");
    car->setActive(true);
    s.frame();
    MachineGun* g = car->transform().find("car/gun")->gameObject().getComponent<MachineGun>();
    g->Fire_Primary();
    GameObjectPool& pool = *s.track()->bulletPool;
    // Counted before the next frame, so the gun must have named the projectile while firing. The
    // second loop, after a frame, checks that the projectile's own start-up does not overwrite
    // that name.
    int enemy = 0, player = 0;
    for (int i = 0; i < pool.poolLength(); ++i)
        if (pool.member(i)->activeSelf()) (pool.member(i)->name() == "enemybullet" ? enemy : player) += 1;
    s.frame();  // past the projectile's start-up
    EXPECT_EQ(enemy, 1);
    EXPECT_EQ(player, 0);
    for (int i = 0; i < pool.poolLength(); ++i)
        if (pool.member(i)->activeSelf()) {
            EXPECT_EQ(pool.member(i)->name(), "enemybullet");
        }
}

TEST(MachineGun, APlayerRocketShowsItsChaseViewInAboutHalfTheShotsAnEnemyRocketNever) {
    CombatScene s(2, 5);  // truck 5: rocket launcher on the left
    MachineGun* g = s.gun("playertruck/Weapon_Secondary");
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->guntype, MachineGun::GunType::rocketlauncher);
    GameObjectPool& rockets = *s.track()->rocketsPool;
    // Fires the given number of shots and counts the rockets whose camera is on. The camera is
    // read straight after the request, before a frame runs, so the choice must be made as the
    // rocket is launched.
    auto chaseViews = [&](MachineGun& gun, int shots) {
        int views = 0;
        for (int i = 0; i < shots; ++i) {
            // Rockets left from the shot before are switched off, so the ones found active below
            // belong to this shot and no view is counted twice.
            for (int k = 0; k < rockets.poolLength(); ++k) rockets.member(k)->setActive(false);
            gun.bulletsLeft = 5;
            gun.Fire_Secondary();
            for (int k = 0; k < rockets.poolLength(); ++k) {
                GameObject* r = rockets.member(k);
                if (!r->activeSelf()) continue;
                auto* cam = r->transform().find("Camera")->gameObject().getComponent<Camera>();
                views += cam->enabled() ? 1 : 0;
            }
            s.runUntil(s.now() + 0.6);
        }
        return views;
    };
    const int player = chaseViews(*g, 60);
    // With an even chance, 60 shots give 30 views on average with a standard deviation of about
    // 3.9, so the limits lie nearly four deviations out and chance will rarely break them.
    EXPECT_GT(player, 15);
    EXPECT_LT(player, 45);
    // The same launcher as an enemy's.
    g->isPlayerBullet = false;
    // At an even chance, 20 shots without a view would come up about once in a million runs, so
    // zero here shows that the enemy's rocket is not drawing lots at all.
    EXPECT_EQ(chaseViews(*g, 20), 0);
    for (int k = 0; k < rockets.poolLength(); ++k)
        if (rockets.member(k)->activeSelf()) {
            EXPECT_EQ(rockets.member(k)->name(), "enemyrocket");
        }
}

TEST(MachineGun, TheFlashShowsOnlyInFramesWithAShotAndItsSoundStartsThen) {
    CombatScene s(1, 1);
    MachineGun* g = s.gun("playertruck/Weapon_Primary");
    g->bulletsLeft = 20;
    Renderer* flash = g->muzzleFlash.get();
    ASSERT_NE(flash, nullptr);
    AudioSource* sound = g->gameObject().getComponent<AudioSource>();
    ASSERT_NE(sound, nullptr);
    s.runUntil(1.0);
    g->Fire_Secondary();  // a burst of two, 0.2 s apart
    int shotFrames = 0, flashFrames = 0;
    for (int i = 0; i < 40; ++i) {
        s.frame();
        // The gun keeps the number of its last shot's frame as a float, which is exact for whole
        // numbers up to 2^24, so comparing with == is sound here.
        const bool shot = g->lastFrameShot() == static_cast<float>(s.engine().time().frameCount);
        shotFrames += shot ? 1 : 0;
        flashFrames += flash->enabled() ? 1 : 0;
        // Compared in both directions: the flash must be on in the shot's frame and off again in
        // the next.
        EXPECT_EQ(flash->enabled(), shot) << "frame " << i;
        if (shot) {
            // The second shot has to restart the sound. If it were still playing from the first
            // shot, its time would be near 0.2 s.
            EXPECT_LT(sound->time(), 0.05) << "the shot sound starts in the frame of the shot";
        }
    }
    EXPECT_EQ(shotFrames, 1);  // the first shot left in the request's frame; the second 0.2 s later
    EXPECT_EQ(flashFrames, 1);
}


TEST(MachineGun, AddedRoundsAreHeldAtTheIntegerLimit) {
    CombatScene s(1, 0);
    MachineGun* g = s.gun("playertruck/Weapon_Primary");
    g->bulletsLeft = 5;
    s.find("playertruck/Weapon_Primary")->sendMessage("AddBullets", 10);
    EXPECT_EQ(g->bulletsLeft, 15);
    // Three below the limit, so adding 100 has to stop at the maximum; a plain int addition would
    // overflow.
    g->bulletsLeft = std::numeric_limits<int>::max() - 3;
    g->AddBullets(100);
    EXPECT_EQ(g->bulletsLeft, std::numeric_limits<int>::max());
}
