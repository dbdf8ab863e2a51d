// The game binary, headless: a script's "tap NAME" reaches a fire button
// through the touch path, one tap one burst, and the report's combat section
// shows what each weapon has left.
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
