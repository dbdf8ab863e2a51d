// Roadside parts in the real Gameplay scene: a destroyed group's parts fly off
// darkened and spinning, and come back intact and frozen when the group is reused.
#include <gtest/gtest.h>

#include "platform/render/Renderer.h"
#include "combat/policecar.h"
#include "run/AdjascentObject.h"
#include "run/RotateObject.h"
#include "run/RunPhysics.h"
#include "run/RunPlatform.h"
#include "run/createtrack.h"
#include "support/GameplayScene.h"

using namespace gr;
using test::GameplayScene;

// Takes obstacle groups through detonation, return to the pool and reuse, and checks when a
// renderer stops sharing its material. The first test follows one group and compares its parts by
// local position, because the group itself is moved between uses. The second walks the pool
// members that have not been used yet, and the third calls the colour helpers directly on a
// renderer that still shares its material. Together they tie the blast's darkening to a private
// copy that exists before the blast.
TEST(AdjascentObject, DestroyedPartsFlyOffDarkenedAndComeBackIntactWhenTheGroupIsReused) {
    GameplayScene s;
    ASSERT_TRUE(s.loaded());
    s.runUntil(5.0);
    GameObject* group = findIncludingInactive(s.engine(), "_obstacles/Level1/barrels_sides_3");
    ASSERT_NE(group, nullptr);
    GameObjectPool& explosions = *s.track()->smallExpPool;
    // The run drives toward -z, so subtracting puts the group ahead of the camera. At 80 m/s the
    // 30 frames below cover about 40 m, so the truck does not reach the group 200 m away and
    // cannot disturb the parts.
    const glm::vec3 at{0.0f, 0.0f, s.cameraZ() - 200.0f};
    group->transform().setPosition(at);
    group->setActive(true);
    s.frame();
    std::vector<AdjascentObject*> parts;
    // This search leaves out inactive objects, unlike the calls below that pass true, so the group
    // has to be activated first.
    group->getComponentsInChildren<AdjascentObject>(parts);
    ASSERT_GE(parts.size(), 2u);
    std::vector<glm::vec3> local;
    for (auto* p : parts) local.push_back(p->transform().localPosition());
    glm::vec4 colour = parts[0]->gameObject().getComponent<Renderer>()->material().color();

    // The count is taken beforehand and compared as a difference, so explosions already active in
    // the shared pool do not matter.
    int exploding = explosions.activeCount();
    group->broadcastMessage("DetonateChild", {}, SendMode::Required);
    EXPECT_EQ(explosions.activeCount(), exploding + static_cast<int>(parts.size()));  // barrels explode
    for (int i = 0; i < 30; ++i) s.frame();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        GameObject& o = parts[i]->gameObject();
        EXPECT_GT(glm::distance(o.transform().localPosition(), local[i]), 0.5f) << o.name();
        EXPECT_TRUE(o.getComponent<RotateObject>()->enabled());
        EXPECT_FALSE(constraintsFrozen(o));
        EXPECT_EQ(o.getComponent<Renderer>()->material().color(), glm::vec4(0.22f, 0.22f, 0.22f, 1.0f));
    }
    // No frame runs between this call and the checks, so the parts must be reset by the
    // deactivation itself and not by a later update.
    group->setActive(false);  // back to its pool
    for (std::size_t i = 0; i < parts.size(); ++i) {
        GameObject& o = parts[i]->gameObject();
        // Exact equality is meant here: the part has to get its stored position back, not merely
        // end up close to it.
        EXPECT_EQ(o.transform().localPosition(), local[i]) << o.name();
        EXPECT_FALSE(o.getComponent<RotateObject>()->enabled());
        EXPECT_TRUE(constraintsFrozen(o));
        EXPECT_EQ(velocityOf(o), glm::vec3(0.0f));
        EXPECT_EQ(o.getComponent<Renderer>()->material().color(), colour);
    }
    // Reused: it stands where it is placed, and stays there.
    GameObject* again = s.track()->obstPool->member(3);
    // Makes sure the pool's member 3 is the group that was blown up; otherwise the checks below
    // would look at parts that never moved.
    ASSERT_EQ(again, group);
    group->transform().setPosition(at - glm::vec3(0, 0, 100));
    group->setActive(true);
    for (int i = 0; i < 30; ++i) s.frame();
    for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_NEAR(glm::distance(parts[i]->transform().localPosition(), local[i]), 0.0f, 1e-4f);
}

// A part's colour changes in the blast, in the middle of a run: its own copy
// of the material is made with the road, so the blast takes nothing from the
// heap; a police car that darkens when wrecked likewise.
TEST(AdjascentObject, PartsAndCarsThatChangeColourOwnTheirMaterialBeforeTheyAreFirstUsed) {
    for (int level : {1, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The truck index is the first one of the level: level 3 gives (3 - 1) * 3 = 6.
        GameplayScene s(level, (level - 1) * 3);
        ASSERT_TRUE(s.loaded());
        s.frame();
        int parts = 0, cars = 0;
        for (GameObjectPool* pool : {s.track()->obstPool.get(), s.track()->enemiesPool.get()}) {
            ASSERT_NE(pool, nullptr);
            for (int i = 0; i < pool->poolLength(); ++i) {
                GameObject* m = pool->member(i);
                // A member already in use could have gained its own material during play, which
                // would hide a copy made too late.
                if (!m || m->activeSelf()) continue;  // only those still waiting for their first use
                std::vector<AdjascentObject*> found;
                m->getComponentsInChildren<AdjascentObject>(found, true);
                for (AdjascentObject* a : found)
                    if (auto* r = a->gameObject().getComponent<Renderer>()) {
                        EXPECT_TRUE(r->hasOwnMaterial()) << a->gameObject().path();
                        ++parts;
                    }
                std::vector<policecar*> enemies;
                m->getComponentsInChildren<policecar>(enemies, true);
                for (policecar* p : enemies)
                    if (auto* r = p->gameObject().getComponent<Renderer>(); r && p->changeColorAfterCrash) {
                        EXPECT_TRUE(r->hasOwnMaterial()) << p->gameObject().path();
                        ++cars;
                    }
            }
        }
        // Without this the test would pass on a level where the loops found nothing to check.
        EXPECT_GT(parts + cars, 0) << "the level has parts or cars that change colour";
    }
}

TEST(RunPlatform, SettingTheColourAMaterialAlreadyHasKeepsItShared) {
    GameplayScene s;
    ASSERT_TRUE(s.loaded());
    GameObject* group = findIncludingInactive(s.engine(), "_obstacles/Level1/barrels_sides_3");
    ASSERT_NE(group, nullptr);
    std::vector<Renderer*> renderers;
    group->getComponentsInChildren<Renderer>(renderers, true);
    Renderer* plain = nullptr;
    for (Renderer* r : renderers)
        if (!r->hasOwnMaterial()) plain = r;
    ASSERT_NE(plain, nullptr) << "a renderer that never changes colour";
    GameObject& o = plain->gameObject();
    // Keeps a handle on the original material, since after the colour change the renderer refers
    // to its own copy and the original could no longer be reached through it.
    const MaterialPtr shared = plain->sharedMaterial();
    const glm::vec4 was = materialColor(o, "_Color");
    // Writes back exactly the value just read, so there is no difference to store and the material
    // must stay shared. The next write does differ, and that is what forces the copy.
    setMaterialColor(o, "_Color", was);
    EXPECT_FALSE(plain->hasOwnMaterial()) << "a reset of what never changed copies nothing";
    setMaterialColor(o, "_Color", {0.1f, 0.2f, 0.3f, 1.0f});
    EXPECT_TRUE(plain->hasOwnMaterial());
    EXPECT_EQ(materialColor(o, "_Color"), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(shared->color("_Color"), was) << "the shared material is left as it was";
}
