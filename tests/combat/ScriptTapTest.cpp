// The game binary, headless: a script's "tap NAME" reaches a fire button
// through the touch path, one tap one burst, and the report's combat section
// shows what each weapon has left and what hurt the truck.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"
#include "support/TempDir.h"

using namespace gr;
using nlohmann::json;

TEST(ScriptTap, TappingTheFireButtonsSpendsOneShotOrBurstEachAndTheReportShowsIt) {
    test::TempDir dir;
    const auto before = dir / "before.json";
    const auto after = dir / "after.json";
    auto script = dir.write("fire.script", "3 report " + before.string() +
                                               "\n3.1 tap btnBulletRight\n3.6 tap btnRocketLeft\n4.2 tap btnBulletRight\n"
                                               "5 report " + after.string() + "\n5.1 quit\n");
    auto r = test::runProcess({test::gunroadBinary(), "--headless", "--data-dir", (dir / "data").string(), "--scene", "Gameplay",
                               "--level", "2", "--truck", "5", "--script", script.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p);
        return json::parse(in);
    };
    json b = read(before)["combat"], a = read(after)["combat"];
    auto rounds = [](const json& c, const char* weapon) {
        for (const json& w : c["weapons"])
            if (w["name"] == weapon) return w["bulletsLeft"].get<int>();
        return -1;
    };
    // The truck's stock as the catalogue first fills it: 100 bullets, 30 rockets.
    EXPECT_EQ(rounds(b, "Weapon_Primary"), 100);
    EXPECT_EQ(rounds(b, "Weapon_Secondary"), 30);
    EXPECT_EQ(rounds(a, "Weapon_Primary"), 98);
    EXPECT_EQ(rounds(a, "Weapon_Secondary"), 29);
    EXPECT_EQ(a["enemiesDestroyed"], 0);
    EXPECT_EQ(r.err.find("no button or touchable object"), std::string::npos) << r.err;
}

// A run nobody steers on level 4 ends under fire, and the report's combat
// section says what took the truck's life: every source listed, the hits of
// each at its row of the damage table, adding up to the life lost.
TEST(ScriptTap, TheReportShowsTheDamageTheTruckTookBySource) {
    test::TempDir dir;
    const auto report = dir / "report.json";
    auto r = test::runProcess({test::gunroadBinary(), "--headless", "--data-dir", (dir / "data").string(), "--scene", "Gameplay",
                               "--level", "4", "--truck", "9", "--seed", "3", "--until", "120", "--report", report.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(report);
    const json rep = json::parse(in);
    ASSERT_TRUE(rep["run"]["isGameOver"].get<bool>()) << "no input on level 4: the run ends";
    const json& d = rep["combat"]["damageBySource"];
    const std::pair<const char*, float> rows[] = {{"enemybullet", 0.2f}, {"enemygrenade", 0.3f}, {"enemyrocket", 0.5f},
                                                  {"enemymissile", 0.9f}, {"ram", 0.4f}, {"other", 0.0f}};
    float total = 0.0f;
    for (const auto& [name, per] : rows) {
        ASSERT_TRUE(d.contains(name)) << name;
        const int hits = d[name]["hits"].get<int>();
        const float damage = d[name]["damage"].get<float>();
        if (per > 0.0f) {
            EXPECT_NEAR(damage, static_cast<float>(hits) * per, 1e-4f) << name;
        }
        total += damage;
    }
    EXPECT_GE(total, 1.0f - 1e-5f);
    EXPECT_NEAR(rep["run"]["life"].get<float>(), 1.0f - total, 1e-4f);
}
