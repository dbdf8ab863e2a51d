// The road's dressing per level in the real Gameplay scene, and the bridge
// switch between grass, snow and dry ground.
#include <gtest/gtest.h>

#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "run/ChangeRoadEnv.h"
#include "run/RunPhysics.h"
#include "run/RunPlatform.h"
#include "support/GameplayScene.h"

using namespace gr;
using test::GameplayScene;

namespace {
// Checks which road set, ground material and sky are in use, first as each level starts and then
// as the truck crosses bridges. The helpers read the scene from outside: one tells whether an
// object is active together with its parents, the other names a ground's material. A path that
// does not exist counts as not shown, so a misspelt one is noticed only where a set is expected to
// be visible. The bridge test calls the enter and leave handlers directly instead of driving
// there.
bool shown(GameplayScene& s, const std::string& path) {
    GameObject* o = findIncludingInactive(s.engine(), path);
    return o && o->activeInHierarchy();
}
std::string groundOf(GameplayScene& s, const char* name) { return materialOf(s.find(name))->name(); }
}  // namespace

TEST(ChangeRoadEnv, EachLevelShowsItsRoadSetSkyAndGround) {
    struct Case {
        int level;
        int set;
        // Level 4 reuses the first road set and the grass of level 1, yet its sky is still its
        // own, "level4".
        const char* ground;
    } cases[] = {{1, 1, "grassground"}, {2, 2, "snowground"}, {3, 3, "dryground"}, {4, 1, "grassground"}};
    for (const Case& c : cases) {
        GameplayScene s(c.level, (c.level - 1) * 3);
        ASSERT_TRUE(s.loaded());
        s.frame();
        for (int set = 1; set <= 3; ++set)
            for (const char* patch : {"track_jungle", "track_jungle1", "track_jungle2"})
                EXPECT_EQ(shown(s, std::string(patch) + "/Level" + std::to_string(set)), set == c.set) << c.level << " " << patch << " " << set;
        for (int set = 1; set <= 3; ++set) {
            GameObject* start = findIncludingInactive(s.engine(), "track_jungle3/0/Level" + std::to_string(set) + "/road");
            // On the starting stretch the set is chosen by switching the road's renderer, so
            // activity in the hierarchy would not tell the sets apart here.
            EXPECT_EQ(start->getComponent<Renderer>()->enabled(), set == c.set) << c.level;
        }
        for (const char* g : {"ground", "ground1", "ground2", "ground3"}) EXPECT_EQ(groundOf(s, g), c.ground) << c.level << " " << g;
        EXPECT_EQ(RenderSettings::skybox()->name(), "level" + std::to_string(c.level));
        EXPECT_FALSE(colliderEnabled(*s.find("roadEnvironment")));
    }
}

TEST(ChangeRoadEnv, TheBridgeSwitchesGrassToSnowToDryToGrassForTheTruckOnly) {
    GameplayScene s(1, 0);
    ASSERT_TRUE(s.loaded());
    s.frame();
    GameObject* bridge = s.find("roadEnvironment");
    auto* env = bridge->getComponent<ChangeRoadEnv>();
    GameObject* stranger = s.engine().createObject("policecar");
    // The truck is right but the tag is missing; the next call has the tag but the wrong object.
    // Each condition is thus shown to be needed by itself.
    env->bridgeEntered(*s.truck());
    EXPECT_EQ(groundOf(s, "ground"), "grassground");  // not tagged as a bridge start: nothing
    bridge->setTag("tagBridgeStart");
    env->bridgeEntered(*stranger);
    EXPECT_EQ(groundOf(s, "ground"), "grassground");
    struct Step {
        // The order matters, because each crossing starts from the ground the previous one left;
        // the third must wrap round to grass.
        const char* ground;
        int set;
    } steps[] = {{"snowground", 2}, {"dryground", 3}, {"grassground", 1}};
    for (const Step& st : steps) {
        env->bridgeEntered(*s.truck());
        for (const char* g : {"ground", "ground1", "ground2", "ground3"}) EXPECT_EQ(groundOf(s, g), st.ground);
        for (int set = 1; set <= 3; ++set)  // one road set at a time
            EXPECT_EQ(shown(s, "track_jungle1/Level" + std::to_string(set)), set == st.set) << st.ground << " " << set;
        env->bridgeLeft(*s.truck());
        // After leaving, the first ground word has to name the ground now shown.
        EXPECT_EQ(env->groundWords().at(0), st.ground);
    }
}
