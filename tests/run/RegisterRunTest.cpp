// The real binary in demo mode, headless, through the Gameplay scene: the run
// plays itself and its report carries the run statics (enumerations by member
// name) and every pool with its members and active members.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"
#include "support/TempDir.h"

using namespace gr;
using nlohmann::json;

TEST(RegisterRun, DemoModePlaysTheRunAndTheReportShowsTheRunAndItsPools) {
    test::TempDir dir;
    auto r = test::runProcess({test::gunroadBinary(), "--headless", "--data-dir", (dir / "data").string(), "--scene", "Gameplay",
                               "--level", "4", "--truck", "9", "--bot", "--seed", "3", "--until", "60", "--report",
                               (dir / "r.json").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(dir / "r.json");
    json report = json::parse(in);
    const json& run = report["run"];
    for (const char* k : {"carInitialSpeed", "carMaxSpeed", "carPowerSpeed", "isGameOver", "blnPause", "isStartingScenario", "runDistance",
                          "collectedPoints", "cntPlayerLife", "isTruckCrashed", "stromstatus", "hollowstatus", "jumbostatus"})
        EXPECT_TRUE(run.contains(k)) << k;
    EXPECT_FALSE(run["isStartingScenario"].get<bool>());
    EXPECT_FALSE(run["isGameOver"].get<bool>());
    EXPECT_GT(run["runDistance"].get<double>(), 4000.0);  // 55 s of driving at 80 m/s and more
    EXPECT_GT(run["collectedPoints"].get<int>(), 200);     // the bot takes the cash
    for (const char* k : {"stromstatus", "hollowstatus", "jumbostatus"}) {
        std::string v = run[k];
        EXPECT_TRUE(v == "deactive" || v == "running" || v == "blinking" || v == "finished" || v == "FOV") << k << " " << v;
    }
    EXPECT_EQ(report["selection"]["gamelevel"], "Level4_Robber");
    const json& pools = report["pools"];
    for (const char* p : {"cashPool", "powerItemsPool", "enemiesPool", "obstPool", "bulletPool", "grenadesPool", "rocketsPool",
                          "missilesPool", "smallExpPool", "shellPool"}) {
        ASSERT_TRUE(pools.contains(p)) << p;
        EXPECT_GT(pools[p]["members"].get<int>(), 0) << p;
        EXPECT_LE(pools[p]["active"].get<int>(), pools[p]["members"].get<int>()) << p;
    }
    EXPECT_EQ(pools["obstPool"]["members"], 8);   // level 4 rides the level-3 obstacles
    EXPECT_EQ(pools["enemiesPool"]["members"], 6);
    EXPECT_GT(pools["cashPool"]["active"].get<int>(), 0);
}
