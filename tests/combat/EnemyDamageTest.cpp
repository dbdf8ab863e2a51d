// Enemies that fight back, through the real Gameplay scene and the real
// templates: each kind of enemy shot flies visibly at a truck that drives
// straight on and takes what the truck's damage table says, the life bar with
// it; the truck counts it by source. And each level's enemies carry the guns
// that level calls for.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "combat/CombatScene.h"
#include "combat/GunAim.h"
#include "combat/RocketLauncher.h"
#include "combat/RocketLauncher1.h"
#include "combat/SentryGun.h"
#include "combat/weaponrange.h"
#include "hud/GameplayUI.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiImage.h"
#include "run/DamageTally.h"
#include "run/RunPlatform.h"

using namespace gr;
using namespace gr::test;

namespace {

GameObjectPool* poolOf(CombatScene& s, std::string_view name) {
    createtrack* t = s.track();
    if (name == "enemybullet") return t->bulletPool.get();
    if (name == "enemygrenade") return t->grenadesPool.get();
    if (name == "enemyrocket") return t->rocketsPool.get();
    if (name == "enemymissile") return t->missilesPool.get();
    return nullptr;
}

// An active shot of that name whose look is drawn, between the enemy and the truck.
bool shotOnTheWay(CombatScene& s, std::string_view name, float enemyZ) {
    GameObjectPool* pool = poolOf(s, name);
    if (!pool) return false;
    const float truckZ = s.truckZ();
    for (int i = 0; i < pool->poolLength(); ++i) {
        GameObject* m = pool->member(i);
        if (!m->activeSelf() || m->name() != name) continue;
        const float z = m->transform().position().z;
        if (z <= enemyZ - 1.0f || z >= truckZ) continue;
        std::vector<Renderer*> looks;
        m->getComponentsInChildren<Renderer>(looks);
        for (Renderer* r : looks)
            if (r->enabled()) return true;
    }
    return false;
}

}  // namespace

// The truck drives straight at an enemy placed ahead of it; the enemy's first
// shot that lands costs exactly its row of the damage table, once, and the
// life bar shows it. The shot was in the air, drawn, on its way beforehand.
TEST(EnemyDamage, EachKindOfEnemyShotHurtsTheTruckByItsRowOfTheDamageTable) {
    struct Case {
        int level, truck;
        const char* enemy;  // a member of the level's enemy pool
        DamageTally::Source source;
        float damage;
        bool comeDown = false;  // a helicopter at its fighting height rather than high up
    };
    const Case cases[] = {
        {1, 0, "_enemies/Level1/policecar_left_0", DamageTally::Source::enemybullet, 0.2f},
        {1, 0, "_enemies/Level1/sentrygun_left_3", DamageTally::Source::enemybullet, 0.2f},
        {2, 3, "_enemies/Level2/policecar_right_1", DamageTally::Source::enemygrenade, 0.3f},
        {2, 3, "_enemies/Level2/sentrygun_right_4", DamageTally::Source::enemygrenade, 0.3f},
        {2, 3, "_enemies/Level2/chopper_left_2", DamageTally::Source::enemyrocket, 0.5f},
        {2, 3, "_enemies/Level2/chopper_left_2", DamageTally::Source::enemyrocket, 0.5f, true},
        {3, 6, "_enemies/Level3/policecar_left_3", DamageTally::Source::enemyrocket, 0.5f},
        {4, 9, "_enemies/Level4/chopper_right_3", DamageTally::Source::enemymissile, 0.9f},
        {4, 9, "_enemies/Level4/sentrygun_right_5", DamageTally::Source::enemymissile, 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enemy << (c.comeDown ? " come down" : ""));
        CombatScene s(c.level, c.truck);
        s.runUntil(5.0);  // past the intro drive: the truck cruises at 80, straight on
        ASSERT_FALSE(carscript::isStartingScenario);
        GameObject* root = findIncludingInactive(s.engine(), c.enemy);
        ASSERT_NE(root, nullptr);
        const float enemyZ = s.truckZ() - (c.comeDown ? 520.0f : 400.0f);
        root->transform().setPosition({0.0f, 0.0f, enemyZ});
        root->setActive(true);
        if (c.comeDown) {
            GameObject& heli = root->transform().find("chopper")->gameObject();
            heli.sendMessage("StartChopper", {}, SendMode::Required);
            s.runUntil(s.now() + 3.1);  // down to 4 m before the truck comes within range
            ASSERT_NEAR(heli.transform().position().y, 4.0f, 0.01f);
            ASSERT_FLOAT_EQ(DamageTally::total(), 0.0f);
        }
        const char* name = DamageTally::nameOf(c.source);
        bool seen = false;
        double seenAt = 0.0;
        ASSERT_TRUE(s.runUntil([&] {
            if (!seen && shotOnTheWay(s, name, enemyZ)) seen = true, seenAt = s.now();
            return DamageTally::total() > 0.0f;
        }, s.now() + 8.0)) << "no shot landed";
        const DamageTally::Entry& e = DamageTally::entry(c.source);
        EXPECT_EQ(e.hits, 1) << "the first hit is the enemy's own kind";
        EXPECT_FLOAT_EQ(e.damage, c.damage);
        EXPECT_FLOAT_EQ(DamageTally::total(), c.damage) << "and nothing else";
        EXPECT_FLOAT_EQ(s.car()->life(), 1.0f - c.damage);
        EXPECT_FLOAT_EQ(carscript::cntPlayerLife, 1.0f - c.damage);
        GameplayUI* ui = s.find("scriptObject")->getComponent<GameplayUI>();
        ASSERT_NE(ui, nullptr);
        EXPECT_FLOAT_EQ(ui->img_fill.get()->fillAmount(), 1.0f - c.damage) << "the life bar falls with it";
        EXPECT_TRUE(seen) << "the shot is drawn on its way";
        EXPECT_GE(s.now() - seenAt, 0.1) << "seen coming, not only at the hit";
    }
}

// A hit while a power-up shields the truck costs nothing and counts nothing;
// a ram counts as a ram, whatever sends it.
TEST(EnemyDamage, TheTallyCountsOnlyLifeTakenAndNamesRams) {
    CombatScene s(1, 0);
    s.runUntil(5.0);
    carscript::hollowstatus = carscript::HollowStatus::running;
    s.car()->DecreasePlayerLife(0.2f);
    EXPECT_FLOAT_EQ(DamageTally::total(), 0.0f);
    EXPECT_FLOAT_EQ(s.car()->life(), 1.0f);
    carscript::hollowstatus = carscript::HollowStatus::deactive;
    {
        DamageTally::Scope ram(DamageTally::Source::ram);
        s.truck()->sendMessage("DecreasePlayerLife", 0.4f);
    }
    s.car()->DecreasePlayerLife(0.1f);  // no sender named: other
    EXPECT_EQ(DamageTally::entry(DamageTally::Source::ram).hits, 1);
    EXPECT_FLOAT_EQ(DamageTally::entry(DamageTally::Source::ram).damage, 0.4f);
    EXPECT_EQ(DamageTally::entry(DamageTally::Source::other).hits, 1);
    EXPECT_FLOAT_EQ(DamageTally::entry(DamageTally::Source::other).damage, 0.1f);
    EXPECT_NEAR(s.car()->life(), 0.5f, 1e-6f);
}

// What each level's enemies fire, from the scene's own pools: the projectile
// names of their guns (a gun fired by its range trigger or by its sentry), and
// the template launchers they keep beside them.
TEST(EnemyDamage, EachLevelsEnemiesCarryTheGunsOfThatLevel) {
    using Names = std::set<std::string>;
    struct Row {
        const char* enemy;
        Names fires;             // what its MachineGuns fire
        Names launchers;         // its template launchers' projectile templates
    };
    struct Level {
        int level, truck;
        std::vector<Row> rows;
    };
    const std::vector<Level> levels = {
        {1, 0, {{"policecar_left_0", {"enemybullet"}, {}}, {"trafficcar_right_1", {}, {}}, {"policecar_right_2", {"enemybullet"}, {}},
                {"sentrygun_left_3", {"enemybullet"}, {}}, {"trafficcar_left_4", {}, {}}}},
        {2, 3, {{"policecar_left_0", {"enemybullet"}, {}}, {"policecar_right_1", {"enemygrenade"}, {}},
                {"chopper_left_2", {"enemyrocket"}, {"prefabs/projectiles/enemyrocket"}}, {"trafficcar_right_3", {}, {}},
                {"sentrygun_right_4", {"enemygrenade"}, {"prefabs/projectiles/sentryshell"}}}},
        {3, 6, {{"policecar_right_0", {"enemygrenade"}, {}}, {"chopper_right_1", {"enemyrocket"}, {"prefabs/projectiles/enemygrenade"}},
                {"sentrygun_left_2", {"enemybullet"}, {}}, {"policecar_left_3", {"enemyrocket"}, {}}, {"trafficcar_left_4", {}, {}},
                {"sentrygun_right_5", {"enemygrenade"}, {"prefabs/projectiles/sentryshell"}}}},
        {4, 9, {{"policecar_left_0", {"enemyrocket"}, {}}, {"chopper_left_1", {"enemymissile"}, {"prefabs/projectiles/enemyrocket"}},
                {"policecar_right_2", {"enemygrenade"}, {}}, {"chopper_right_3", {"enemymissile"}, {"prefabs/projectiles/enemygrenade"}},
                {"sentrygun_left_4", {"enemyrocket"}, {}}, {"sentrygun_right_5", {"enemymissile"}, {"prefabs/projectiles/sentryshell"}}}},
    };
    for (const Level& lv : levels) {
        SCOPED_TRACE(lv.level);
        CombatScene s(lv.level, lv.truck);
        GameObjectPool& pool = *s.track()->enemiesPool;
        ASSERT_EQ(pool.poolLength(), static_cast<int>(lv.rows.size())) << "the level's enemy pool";
        for (const Row& row : lv.rows) {
            SCOPED_TRACE(row.enemy);
            GameObject* e = GameplayScene::poolMember(pool, row.enemy);
            ASSERT_NE(e, nullptr);
            e->transform().setPosition({0.0f, 0.0f, s.truckZ() - 700.0f});
            e->setActive(true);
            s.frame();
            s.frame();  // first frames: pools read
            std::vector<MachineGun*> guns;
            e->getComponentsInChildren<MachineGun>(guns);
            std::vector<weaponrange*> ranges;
            e->getComponentsInChildren<weaponrange>(ranges);
            Names fires;
            for (MachineGun* g : guns) {
                fires.insert(g->projectileName());
                EXPECT_FALSE(g->isPlayerBullet);
                EXPECT_EQ(g->bulletsLeft, MachineGun::kEnemyRounds);
                EXPECT_GE(g->roundsPerShot, 1) << "a gun that can fire";
                EXPECT_TRUE(g->PrimaryShootPoint) << "a shoot point of its own";
                // Fired by a range trigger pointed at it, or by the sentry it sits on.
                bool started = g->gameObject().getComponent<SentryGun>() != nullptr;
                for (weaponrange* r : ranges) started = started || r->msgObject.get() == &g->gameObject();
                EXPECT_TRUE(started) << g->gameObject().path() << " is never started";
                // Its shoot point turns with an aimed gun.
                bool aimed = false;
                for (Transform* t = &g->PrimaryShootPoint.get()->transform(); t; t = t->parent())
                    aimed = aimed || t->gameObject().getComponent<GunAim>() != nullptr;
                EXPECT_TRUE(aimed) << g->gameObject().path() << " does not aim";
            }
            EXPECT_EQ(fires, row.fires);
            Names launchers;
            std::vector<RocketLauncher*> l0;
            std::vector<RocketLauncher1*> l1;
            e->getComponentsInChildren<RocketLauncher>(l0);
            e->getComponentsInChildren<RocketLauncher1>(l1);
            for (RocketLauncher* l : l0) launchers.insert(l->projectile);
            for (RocketLauncher1* l : l1) launchers.insert(l->projectile);
            EXPECT_EQ(launchers, row.launchers);
            e->setActive(false);
        }
    }
}
