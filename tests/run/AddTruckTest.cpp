// The run's truck from the template of the chosen level and truck.
#include <gtest/gtest.h>

#include "run/AddTruck.h"
#include "run/ObjectLookAt.h"
#include "support/GameplayScene.h"

using namespace gr;
using test::GameplayScene;

// Checks how a level and truck number become a template path, then that a loaded scene holds that
// truck, placed and wired to the rest of the run. The scene takes a truck index counted from 0,
// while the path, the log and TruckNo count from 1, so index 7 on level 3 must show up as truck 8.
// The last test picks level 0, which has no truck, and lets the run go on without one.
TEST(AddTruck, TemplatePathsUseTheLevelMemberAndTheUnpaddedTruckNumber) {
    EXPECT_EQ(AddTruck::templatePath(2, 5), "prefabs/playertrucks/Level2_Mobster/5_playertruck");
    EXPECT_EQ(AddTruck::templatePath(4, 12), "prefabs/playertrucks/Level4_Robber/12_playertruck");
    EXPECT_EQ(AddTruck::templatePath(0, 1), "prefabs/playertrucks/0/1_playertruck");
}

TEST(AddTruck, EveryTruckOfItsLevelLoadsAsPlayertruckWithTheChildrenTheRunNeeds) {
    for (int truck = 0; truck < 12; ++truck) {
        // Each level has three trucks, so integer division finds the level: index 7 gives 1 + 7 /
        // 3 = 3.
        GameplayScene s(1 + truck / 3, truck);
        ASSERT_TRUE(s.loaded());
        GameObject* t = s.truck();
        ASSERT_NE(t, nullptr) << "truck " << truck;
        EXPECT_TRUE(Log::contains("Truck No =" + std::to_string(truck + 1) + "GameLevel =Level" + std::to_string(1 + truck / 3)));
        EXPECT_EQ(t->transform().position(), glm::vec3(0.0f, 0.4f, -15.0f));
        EXPECT_EQ(t->transform().localScale(), glm::vec3(5.0f));
        for (const char* child : {"FL", "FR", "RL", "RR", "body", "power1", "Weapon_Primary"})
            EXPECT_NE(t->transform().find(child), nullptr) << "truck " << truck << " " << child;
        // The button-to-gun mapping rides on the child order: with two weapons the
        // secondary is child 0 and the primary child 1; with one, the gun is child 0.
        bool two = truck >= 4;
        EXPECT_EQ(t->transform().child(0)->gameObject().name(), two ? "Weapon_Secondary" : "Weapon_Primary") << truck;
        if (two) {
            EXPECT_EQ(t->transform().child(1)->gameObject().name(), "Weapon_Primary") << truck;
        }
        // The camera's target and the loader's playerTruck are compared by pointer, so both must
        // refer to this very truck and not to a lookalike.
        auto* look = s.find("startingscenario_cam")->getComponent<ObjectLookAt>();
        EXPECT_EQ(look->target.get(), t);
        auto* loader = s.find("truckLoader")->getComponent<AddTruck>();
        EXPECT_EQ(loader->TruckNo, truck + 1);
        EXPECT_EQ(loader->playerTruck.get(), t);
    }
}

TEST(AddTruck, ARunWithoutALevelHasNoTruckAndSaysSoButGoesOn) {
    GameplayScene s(0, 0);
    ASSERT_TRUE(s.loaded());
    EXPECT_EQ(s.truck(), nullptr);
    EXPECT_TRUE(Log::contains("prefabs/playertrucks/0/1_playertruck"));
    EXPECT_TRUE(Log::contains("no truck for this level and truck"));
    s.runUntil(30.0);  // the run's components cope without a truck
    EXPECT_TRUE(Log::contains("game level 0 has no enemies or obstacles"));
}
