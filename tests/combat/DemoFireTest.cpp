// Demo mode fights: the bot taps the fire buttons at enemies ahead, through
// the touch dispatcher, and wrecks some of them.
#include <gtest/gtest.h>

#include "combat/CombatScene.h"
#include "combat/CombatStats.h"

using namespace gr;
using namespace gr::test;

TEST(DemoDriver, TapsTheFireButtonsAtEnemiesAheadAndDestroysSome) {
    CombatScene s(2, 5);  // bullet gun and rocket launcher
    PlatformInfo::setBot(true);
    MachineGun* right = s.gun("playertruck/Weapon_Primary");
    MachineGun* left = s.gun("playertruck/Weapon_Secondary");
    right->bulletsLeft = 500, left->bulletsLeft = 100;
    int enemyAhead = 0;
    while (s.now() < 90.0 && !carscript::isGameOver) {
        Input::get().beginFrame();  // the backend's part: the bot's touches become input
        s.frame();
        enemyAhead += s.track()->enemiesPool->activeCount() > 0 ? 1 : 0;
    }
    EXPECT_GT(enemyAhead, 0);
    EXPECT_LT(right->bulletsLeft, 500 - 20);
    EXPECT_LT(left->bulletsLeft, 100);
    EXPECT_GT(CombatStats::enemiesDestroyed, 0);
}
