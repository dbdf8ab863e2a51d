// The obstacle templates on the road: laid ahead of the truck the way the
// spawner lays them, driven into headless. A part in the truck's way is a hit
// (the ram costs 0.4 of its life) and the obstacle's parts fly off; a gap is a
// way through that costs nothing; a part that rolls across the road is hit
// where it has rolled to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "support/GameplayScene.h"

using namespace gr;
using namespace gr::test;

namespace {

struct Road : GameplayScene {
    Road() {
        runUntil([] { return !carscript::isStartingScenario; }, 20.0);
        if (createtrack* t = track()) t->cancelInvoke();  // only the obstacle under test on the road
    }
    // An obstacle `ahead` metres before the truck, its group on the road's middle.
    GameObject* lay(const std::string& templ, float ahead) {
        return engine().instantiate("prefabs/obstacles/" + templ, {0.0f, 0.0f, truckZ() - ahead}, glm::quat(1, 0, 0, 0));
    }
};

struct Drive {
    int rams = 0;
    float highestPart = 0.0f;  // how far any part rose above where it stood
};

// Drives the truck straight (x = 0) past the obstacle, noting the rams and the parts' flight.
Drive driveThrough(Road& s, GameObject* group) {
    std::vector<GameObject*> parts;
    std::vector<float> restY;
    for (Transform* t : group->transform().children()) {
        parts.push_back(&t->gameObject());
        restY.push_back(t->position().y);
    }
    const float z = group->transform().position().z;
    const std::size_t ramsBefore = Log::count("Cnt Damage = 0.4");
    Drive d;
    s.runUntil([&] {
        for (std::size_t i = 0; i < parts.size(); ++i)
            d.highestPart = std::max(d.highestPart, parts[i]->transform().position().y - restY[i]);
        return s.truckZ() < z - 40.0f;
    }, s.now() + 15.0);
    d.rams = static_cast<int>(Log::count("Cnt Damage = 0.4") - ramsBefore);
    return d;
}

}  // namespace

TEST(ObstacleTemplates, APartInTheWayIsAHitAndThePartsFlyOff) {
    // Each of these has a part on the road's middle line, where a truck with no input drives.
    for (const char* templ : {"level1/rocks_middle", "level2/snowmen", "level2/snowpiles", "level3/tyres_middle"}) {
        SCOPED_TRACE(templ);
        Road s;
        GameObject* g = s.lay(templ, 200.0f);
        ASSERT_NE(g, nullptr);
        const float life = s.car()->life();
        Drive d = driveThrough(s, g);
        EXPECT_EQ(d.rams, 1) << "driving into it is one hit, however many of its parts the truck meets";
        EXPECT_LT(s.car()->life(), life);
        EXPECT_GT(d.highestPart, 1.0f) << "its parts stayed where they stood";
    }
}

TEST(ObstacleTemplates, AGapOrTheRoadsideIsAWayThrough) {
    // Their parts stand left and right of the middle line.
    for (const char* templ : {"level1/barrier_gap", "level1/barrels_sides", "level2/barrier_gap", "level3/wreck_left",
                              "level3/wreck_right"}) {
        SCOPED_TRACE(templ);
        Road s;
        GameObject* g = s.lay(templ, 200.0f);
        ASSERT_NE(g, nullptr);
        Drive d = driveThrough(s, g);
        EXPECT_EQ(d.rams, 0);
        EXPECT_LT(d.highestPart, 0.01f) << "nothing was hit, nothing flies";
    }
}

TEST(ObstacleTemplates, ARollingPartIsHitWhereItHasRolledTo) {
    Road s;
    // The first barrel starts 7 m left and rolls right at 2.5 m/s: on the middle line
    // after 2.8 s, when the truck (80 m/s) has covered 224 m.
    GameObject* g = s.lay("level1/rolling_barrel", 224.0f);
    ASSERT_NE(g, nullptr);
    GameObject* barrel = &g->transform().children()[0]->gameObject();
    const glm::vec3 start = barrel->transform().position();
    float xWhenHit = start.x;
    bool hit = s.runUntil([&] {
        xWhenHit = barrel->transform().position().x;
        return barrel->transform().position().y > start.y + 0.3f;
    }, s.now() + 6.0);
    EXPECT_LT(start.x, -6.0f) << "it starts at the roadside";
    EXPECT_TRUE(hit) << "the truck drove through where the barrel had rolled to";
    EXPECT_NEAR(xWhenHit, 0.0f, 2.0f) << "it was hit on the middle line, not where it started";
    EXPECT_GE(Log::count("Cnt Damage = 0.4"), 1u);
}
