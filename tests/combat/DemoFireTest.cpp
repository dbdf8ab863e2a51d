// Demo mode fights: the bot taps the fire buttons at enemies it can destroy
// when the shot's path crosses them, through the touch dispatcher, launcher
// first while it has rounds, and wrecks them without spraying its stock.
#include <gtest/gtest.h>

#include "combat/CombatScene.h"
#include "combat/CombatStats.h"

using namespace gr;
using namespace gr::test;

TEST(DemoDriver, FiresAtEnemiesInLineLauncherFirstAndDestroysThem) {
    struct Case {
        int launcherRounds;  // the rocket launcher's stock
        bool launcherUsed;   // so the bullet gun is kept for when it runs dry
    };
    for (const Case k : {Case{100, true}, Case{0, false}}) {
        SCOPED_TRACE(k.launcherRounds);
        CombatScene s(2, 5);  // bullet gun and rocket launcher
        s.holdEnemyFire();    // the bot's aim under test: a run cut short by enemy fire would prove nothing
        PlatformInfo::setBot(true);
        MachineGun* right = s.gun("playertruck/Weapon_Primary");
        MachineGun* left = s.gun("playertruck/Weapon_Secondary");
        right->bulletsLeft = 500, left->bulletsLeft = k.launcherRounds;
        while (s.now() < 90.0 && !carscript::isGameOver) {
            Input::get().beginFrame();  // the backend's part: the bot's touches become input
            s.frame();
        }
        const int rockets = k.launcherRounds - left->bulletsLeft;
        const int bullets = 500 - right->bulletsLeft;
        EXPECT_GT(CombatStats::enemiesDestroyed, 0);
        if (k.launcherUsed) {
            EXPECT_GT(rockets, 0);
            EXPECT_EQ(bullets, 0);
            // Only at enemies in line: most rockets find one.
            EXPECT_LE(rockets, 2 * CombatStats::enemiesDestroyed + 2);
        } else {
            EXPECT_GT(bullets, 0);
            EXPECT_LE(bullets, 6 * CombatStats::enemiesDestroyed + 6);
        }
    }
}
