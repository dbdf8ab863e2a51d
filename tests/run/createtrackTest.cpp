// The track builder in the real Gameplay scene: the spawn timers and where
// things are placed, the pools it builds, ammunition pickups by the rounds
// left, road patch recycling, and the difficulty stages.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/TypeRegistry.h"
#include "run/GameObjectPool.h"
#include "combat/MachineGun.h"
#include "support/GameplayScene.h"

using namespace gr;
using test::GameplayScene;

namespace {

// Sets the rounds of the truck's real gun on that weapon (after its first frame,
// which loads the side's stored stock).
MachineGun& armWithCounter(GameplayScene& s, const char* weapon, int rounds) {
    GameObject* w = s.find(std::string("playertruck/") + weapon);
    EXPECT_NE(w, nullptr) << weapon;
    auto* g = w->getComponent<MachineGun>();
    EXPECT_NE(g, nullptr) << weapon;
    g->bulletsLeft = rounds;
    return *g;
}

struct Spawn {
    double time;
    GameObject* object;
    glm::vec3 position;
    float cameraZ;
};

// Runs the scene until `until` and records every pool member that becomes active.
std::vector<Spawn> spawnsOf(GameplayScene& s, GameObjectPool& pool, double until) {
    std::vector<Spawn> out;
    std::vector<bool> was(static_cast<std::size_t>(pool.poolLength()));
    for (int i = 0; i < pool.poolLength(); ++i) was[static_cast<std::size_t>(i)] = pool.member(i)->activeSelf();
    while (s.now() + 1e-9 < until) {
        s.frame();
        for (int i = 0; i < pool.poolLength(); ++i) {
            GameObject* m = pool.member(i);
            bool on = m->activeSelf();
            if (on && !was[static_cast<std::size_t>(i)]) out.push_back({s.now(), m, m->transform().position(), s.cameraZ()});
            was[static_cast<std::size_t>(i)] = on;
        }
    }
    return out;
}

int clonesNamed(GameplayScene& s, std::string_view name) {
    int n = 0;
    s.engine().forEachObject([&](GameObject& o) { n += o.name() == name && !o.isDestroying(); });
    return n;
}

}  // namespace

TEST(createtrack, ObstaclesEveryFiveSecondsAndEveryThirdCallAnEnemy800MetresAhead) {
    GameplayScene s;
    s.holdEnemyFire();  // the road under test, not the fight
    ASSERT_TRUE(s.loaded());
    s.frame();  // the first frame builds the level pools
    createtrack& t = *s.track();
    const int nO = t.obstPool->poolLength(), nE = t.enemiesPool->poolLength();
    ASSERT_EQ(nO, static_cast<int>(t.arrObstacles.size()));
    ASSERT_EQ(nE, static_cast<int>(t.arrEnemies.size()));
    // Obstacles and enemies come from separate pools; record both over 31 s.
    std::vector<Spawn> obstacles, enemies;
    std::vector<bool> wasO(static_cast<std::size_t>(nO)), wasE(static_cast<std::size_t>(nE));
    while (s.now() < 31.0) {
        s.frame();
        for (int i = 0; i < nO; ++i) {
            bool on = t.obstPool->member(i)->activeSelf();
            if (on && !wasO[i]) obstacles.push_back({s.now(), t.obstPool->member(i), t.obstPool->member(i)->transform().position(), s.cameraZ()});
            wasO[i] = on;
        }
        for (int i = 0; i < nE; ++i) {
            bool on = t.enemiesPool->member(i)->activeSelf();
            if (on && !wasE[i]) enemies.push_back({s.now(), t.enemiesPool->member(i), t.enemiesPool->member(i)->transform().position(), s.cameraZ()});
            wasE[i] = on;
        }
    }
    const double first = GameplayScene::kFrame;  // the timers start on the first frame
    ASSERT_EQ(obstacles.size(), 4u);
    ASSERT_EQ(enemies.size(), 2u);
    double expectObstacles[] = {5, 10, 20, 25};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(obstacles[i].time, first + expectObstacles[i], 0.02) << i;
        EXPECT_EQ(obstacles[i].position.x, 0.0f);
        EXPECT_NEAR(obstacles[i].position.z, obstacles[i].cameraZ - 800.0f, 2.0f);
    }
    EXPECT_NEAR(enemies[0].time, first + 15, 0.02);
    EXPECT_NEAR(enemies[1].time, first + 30, 0.02);
    EXPECT_NEAR(enemies[0].position.z, enemies[0].cameraZ - 800.0f, 2.0f);
}

TEST(createtrack, CashDueDuringTheIntroIsSkippedAndTheFirstComesAtSixSeconds) {
    GameplayScene s;
    ASSERT_TRUE(s.loaded());
    s.frame();
    std::vector<Spawn> cash = spawnsOf(s, *s.track()->cashPool, 12.5);
    ASSERT_EQ(cash.size(), 4u);  // 6, 8, 10, 12
    for (std::size_t i = 0; i < cash.size(); ++i) {
        EXPECT_NEAR(cash[i].time, GameplayScene::kFrame + 6.0 + 2.0 * static_cast<double>(i), 0.02);
        EXPECT_NEAR(cash[i].position.z, cash[i].cameraZ - 510.0f, 2.0f);
        EXPECT_LE(std::abs(cash[i].position.x), 6.5f);
        EXPECT_EQ(cash[i].position.y, 0.0f);
    }
    // The first inactive member each time: members 0, 1, 2, 3 in order.
    for (std::size_t i = 0; i < cash.size(); ++i) EXPECT_EQ(cash[i].object, s.track()->cashPool->member(static_cast<int>(i)));
}

TEST(createtrack, APowerUpDueWhileTheStormRunsIsSkippedNotPostponed) {
    GameplayScene s;
    s.holdEnemyFire();  // the road under test, not the fight
    ASSERT_TRUE(s.loaded());
    s.frame();
    auto& power = *s.track()->powerItemsPool;
    std::vector<Spawn> first = spawnsOf(s, power, 20.5);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NEAR(first[0].time, GameplayScene::kFrame + 20.0, 0.02);
    EXPECT_NEAR(first[0].position.z, first[0].cameraZ - 710.0f, 2.0f);
    EXPECT_TRUE(spawnsOf(s, power, 29.0).empty());
    s.pickUp(power, "power_strom");  // runs 29 to 41 s, over the tick at 40 s
    ASSERT_EQ(carscript::stromstatus, carscript::StromStatus::running);
    std::vector<Spawn> during = spawnsOf(s, power, 40.5);
    EXPECT_TRUE(during.empty());
    std::vector<Spawn> after = spawnsOf(s, power, 55.0);
    EXPECT_TRUE(after.empty());  // not made up for: the next one is at 60 s
    std::vector<Spawn> next = spawnsOf(s, power, 60.5);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_NEAR(next[0].time, GameplayScene::kFrame + 60.0, 0.02);
}

TEST(createtrack, AmmunitionPickupAtTheSeventeenSecondTickWith29RoundsLeftAndNotWith30) {
    struct Case {
        int rounds;
        int pickups;
    } cases[] = {{29, 1}, {30, 0}};
    for (const Case& c : cases) {
        GameplayScene s;  // truck 0: MG, one weapon
        ASSERT_TRUE(s.loaded());
        s.frame();
        armWithCounter(s, "Weapon_Primary", c.rounds);
        s.runUntil(16.9);
        EXPECT_EQ(clonesNamed(s, "ammo_bullet_MG(Clone)"), 0);
        float camZ = s.cameraZ();
        s.runUntil(17.1);
        EXPECT_EQ(clonesNamed(s, "ammo_bullet_MG(Clone)"), c.pickups) << c.rounds << " rounds";
        if (c.pickups) {
            GameObject* p = nullptr;
            s.engine().forEachObject([&](GameObject& o) { if (o.name() == "ammo_bullet_MG(Clone)") p = &o; });
            EXPECT_NEAR(p->transform().position().z, camZ - 1500.0f, 20.0f);
            EXPECT_EQ(p->tag(), "tagAmmos");
        }
    }
}

TEST(createtrack, SecondaryPickupsOnlyForTrucksWithALauncher) {
    struct Case {
        int truck;
        const char* pickup;  // nullptr: none ever
    } cases[] = {{0, nullptr}, {3, nullptr}, {5, "ammo_rocket(Clone)"}, {9, "ammo_missile(Clone)"}};
    for (const Case& c : cases) {
        GameplayScene s(1 + c.truck / 3, c.truck);
        ASSERT_TRUE(s.loaded());
        s.holdEnemyFire();  // the pickups under test: level 4's guns can end the run before 25 s
        s.frame();
        if (c.pickup) armWithCounter(s, "Weapon_Secondary", 9);
        armWithCounter(s, "Weapon_Primary", 5);
        s.runUntil(25.2);
        int secondary = 0;
        for (const char* n : {"ammo_grenade(Clone)", "ammo_rocket(Clone)", "ammo_missile(Clone)"}) secondary += clonesNamed(s, n);
        EXPECT_EQ(secondary, c.pickup ? 1 : 0) << "truck " << c.truck;
        if (c.pickup) {
            EXPECT_EQ(clonesNamed(s, c.pickup), 1) << "truck " << c.truck;
        }
    }
}

TEST(createtrack, TheTruckOfEachIndexGetsItsOwnAmmunitionPickups) {
    const std::vector<std::vector<std::string>> expected = {
        {"ammo_bullet_MG"}, {"ammo_bullet_TG"}, {"ammo_bullet_SG"}, {"ammo_bullet_TG"},
        {"ammo_bullet_MG", "ammo_grenade"}, {"ammo_bullet_MG", "ammo_rocket"},
        {"ammo_bullet_TG", "ammo_grenade"}, {"ammo_bullet_TG", "ammo_rocket"},
        {"ammo_bullet_SG", "ammo_grenade"}, {"ammo_bullet_TG", "ammo_missile"},
        {"ammo_bullet_SG", "ammo_rocket"},  {"ammo_bullet_SG", "ammo_missile"}};
    for (int truck = 0; truck < 12; ++truck) {
        GameplayScene s(1 + truck / 3, truck);
        ASSERT_TRUE(s.loaded());
        s.frame();
        EXPECT_EQ(s.track()->ammoPickups(), expected[static_cast<std::size_t>(truck)]) << "truck " << truck;
        EXPECT_EQ(s.find("playertruck/Weapon_Secondary") != nullptr, truck >= 4) << "truck " << truck;
    }
}

TEST(createtrack, RoadPatchesMoveAheadOnceThreeHundredMetresBehindTheCamera) {
    GameplayScene s;
    s.holdEnemyFire();  // the road under test, not the fight
    ASSERT_TRUE(s.loaded());
    createtrack& t = *s.track();
    std::vector<GameObject*> patches;
    for (const ObjectRef& r : t.trackPatch) patches.push_back(r.get());
    ASSERT_EQ(patches.size(), 3u);
    EXPECT_EQ(patches[1]->transform().position().z, -520.0f);
    std::vector<std::pair<int, float>> moves;  // patch index, new z
    std::vector<float> zs = {0.0f, -520.0f, -1040.0f};
    while (moves.size() < 5 && s.now() < 120.0) {
        float camBefore = s.cameraZ();
        s.frame();
        for (int i = 0; i < 3; ++i) {
            float z = patches[static_cast<std::size_t>(i)]->transform().position().z;
            if (z != zs[static_cast<std::size_t>(i)]) {
                EXPECT_GE(zs[static_cast<std::size_t>(i)], camBefore + 300.0f - 2.0f) << "moved too early";
                moves.emplace_back(i, z);
                zs[static_cast<std::size_t>(i)] = z;
            }
        }
    }
    ASSERT_EQ(moves.size(), 5u);
    float expect[] = {-1560, -2080, -2600, -3120, -3640};
    int order[] = {0, 1, 2, 0, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(moves[static_cast<std::size_t>(i)].first, order[i]);
        EXPECT_EQ(moves[static_cast<std::size_t>(i)].second, expect[i]);
    }
    EXPECT_EQ(t.patchesLaid(), 8);
}

TEST(createtrack, NoPatchMovesDuringTheIntro) {
    GameplayScene s;
    ASSERT_TRUE(s.loaded());
    s.frame();
    GameObject* first = s.track()->trackPatch[0].get();
    first->transform().setPosition({0.0f, 0.0f, 1000.0f});  // far behind the camera
    s.runUntil(4.1);
    EXPECT_EQ(first->transform().position().z, 1000.0f);
    s.runUntil(4.4);
    EXPECT_EQ(first->transform().position().z, -1560.0f);
}

TEST(createtrack, MarkersCycleTheStagesLowMidHighLowAndEachLaysTheNext) {
    GameplayScene s;
    ASSERT_TRUE(s.loaded());
    s.runUntil(8.0);
    createtrack& t = *s.track();
    EXPECT_EQ(t.obstacleInterval(), 5.0f);
    struct Step {
        const char* marker;        // the scene name of the marker the truck drives through
        const char* logLine;
        float interval;
        const char* next;          // the next marker laid ahead
        float ahead;
    } steps[] = {
        {"middiff(Clone)", "mid difficulty start", 3.5f, "highdiff(Clone)", 2400.0f},
        {"highdiff(Clone)", "high difficulty start", 2.5f, "lowdiff(Clone)", 1600.0f},
        {"lowdiff(Clone)", "low difficulty start", 5.0f, "middiff(Clone)", 3200.0f},
    };
    for (const Step& st : steps) {
        GameObject* marker = s.engine().createObject(st.marker);
        int activeBefore = t.obstPool->activeCount() + t.enemiesPool->activeCount();
        float camZ = s.cameraZ();
        s.car()->triggerEntered(*marker);
        EXPECT_TRUE(Log::contains(st.logLine)) << st.marker;
        EXPECT_EQ(t.obstacleInterval(), st.interval);
        GameObject* laid = nullptr;
        s.engine().forEachObject([&](GameObject& o) {
            if (o.name() == st.next && &o != marker && !o.isDestroying()) laid = &o;
        });
        ASSERT_NE(laid, nullptr) << st.next;
        EXPECT_NEAR(laid->transform().position().z, camZ - st.ahead, 0.01f);
        s.frame();  // the first obstacle call of the stage comes at once
        EXPECT_EQ(t.obstPool->activeCount() + t.enemiesPool->activeCount(), activeBefore + 1) << st.marker;
        s.engine().destroy(laid);
        s.engine().destroy(marker);
        s.frame();
    }
}

TEST(createtrack, AMarkerEnteredAgainLaysNoSecondMarker) {
    // The truck's parts can enter one marker's trigger more than once; each
    // entry laying a marker made the markers multiply over a long run.
    GameplayScene s;
    ASSERT_TRUE(s.loaded());
    s.runUntil(8.0);
    auto countNamed = [&](const char* name) {
        int n = 0;
        s.engine().forEachObject([&](GameObject& o) { n += o.name() == name && !o.isDestroying(); });
        return n;
    };
    const int before = countNamed("highdiff(Clone)");
    GameObject* marker = s.engine().createObject("middiff(Clone)");
    s.car()->triggerEntered(*marker);
    s.car()->triggerEntered(*marker);
    EXPECT_EQ(countNamed("highdiff(Clone)"), before + 1);
    // A new marker (even one reusing a kept copy) starts its stage again.
    GameObject* next = s.engine().createObject("highdiff(Clone)");
    s.car()->triggerEntered(*next);
    EXPECT_EQ(countNamed("lowdiff(Clone)"), 1);
    EXPECT_EQ(s.track()->obstacleInterval(), 2.5f);  // the high stage
}

TEST(createtrack, TheSceneMarkerStartsTheMidStageAndTheStagesReallyCycleInALongRun) {
    GameplayScene s;
    s.holdEnemyFire();  // the road under test, not the fight
    ASSERT_TRUE(s.loaded());
    GameObject* first = s.find("middiff(Clone)");
    ASSERT_NE(first, nullptr);
    EXPECT_LT(first->transform().position().z, -2000.0f);  // after the first obstacles and the first enemy
    // The truck drives through each marker: its trigger starts the stage and lays the next marker.
    std::vector<std::string> stages;
    std::vector<double> when;
    std::string last = enumName(s.track()->difficulty());
    while (s.now() < 170.0) {
        // The truck drives straight through whatever the road brings for 170 s: see-through, nothing costs it life.
        carscript::hollowstatus = carscript::HollowStatus::running;
        s.frame();
        std::string now = enumName(s.track()->difficulty());
        if (now != last) stages.push_back(now), when.push_back(s.now());
        last = now;
    }
    std::vector<std::string> expect = {"mid", "high", "low", "mid", "high"};
    ASSERT_GE(stages.size(), expect.size());
    for (std::size_t i = 0; i < expect.size(); ++i) EXPECT_EQ(stages[i], expect[i]) << i;
    // The stages last about 40, 30 and 20 s at 80 m/s.
    EXPECT_NEAR(when[1] - when[0], 30.0, 1.5);
    EXPECT_NEAR(when[2] - when[1], 20.0, 1.5);
    EXPECT_NEAR(when[3] - when[2], 40.0, 1.5);
    EXPECT_EQ(Log::count("mid difficulty start"), 2u);
}

TEST(createtrack, GameOverStopsTheRoadTimersButNotTheWeaponPickupCalls) {
    GameplayScene s;
    ASSERT_TRUE(s.loaded());
    s.runUntil(6.0);
    carscript::isGameOver = true;
    s.frame();
    createtrack& t = *s.track();
    EXPECT_FALSE(t.isInvoking("AddObstacles"));
    EXPECT_FALSE(t.isInvoking("AddPowerCollectibles"));
    EXPECT_FALSE(t.isInvoking("AddPointsCollectibles"));
    EXPECT_TRUE(t.isInvoking("AddWeaponsCollectiblePrimary"));
    EXPECT_TRUE(t.isInvoking("AddWeaponsCollectibleSecondary"));
}

TEST(createtrack, EveryLevelBuildsItsOwnEnemyAndObstaclePools) {
    for (int level = 1; level <= 4; ++level) {
        GameplayScene s(level, (level - 1) * 3);
        ASSERT_TRUE(s.loaded());
        s.frame();
        createtrack& t = *s.track();
        const std::vector<ObjectRef>& enemies =
            level == 1 ? t.arrEnemies : level == 2 ? t.arrEnemiesLevel2 : level == 3 ? t.arrEnemiesLevel3 : t.arrEnemiesLevel4;
        const std::vector<ObjectRef>& obstacles =
            level == 1 ? t.arrObstacles : level == 2 ? t.arrObstaclesLevel2 : t.arrObstaclesLevel3;
        ASSERT_EQ(t.enemiesPool->poolLength(), static_cast<int>(enemies.size()));
        ASSERT_EQ(t.obstPool->poolLength(), static_cast<int>(obstacles.size()));
        for (int i = 0; i < t.obstPool->poolLength(); ++i) EXPECT_EQ(t.obstPool->member(i), obstacles[static_cast<std::size_t>(i)].get());
        for (int i = 0; i < t.enemiesPool->poolLength(); ++i) EXPECT_EQ(t.enemiesPool->member(i), enemies[static_cast<std::size_t>(i)].get());
    }
}
