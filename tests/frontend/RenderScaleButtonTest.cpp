// The settings popup's 3D detail button: its order of choices, and in the real
// main menu (headless, by the script's taps) each press stores and applies the
// next choice, which the next start reads back; the command line wins for its run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "frontend/RenderScaleButton.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"

using namespace gr;

TEST(RenderScaleButtonTest, PressesStepThroughAutoFullThreeQuartersHalf) {
    struct Case {
        RenderScaleChoice from, to;
    };
    const Case cases[] = {
        {{true, 1.0f}, {false, 1.0f}},   {{false, 1.0f}, {false, 0.75f}}, {{false, 0.75f}, {false, 0.5f}},
        {{false, 0.5f}, {true, 1.0f}},   {{false, 0.9f}, {false, 0.75f}}, {{false, 0.6f}, {false, 0.5f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(RenderScale::toText(k.from));
        EXPECT_EQ(RenderScaleButton::next(k.from), k.to);
    }
}

TEST(RenderScaleButtonTest, TheMenuButtonStoresAndAppliesTheChoice) {
    test::TempDir dir;
    const auto data = dir.path() / "data", script = dir.path() / "menu.script", report = dir.path() / "report.json";
    std::ofstream(script) << "1.0 tap btnOkStartMessage\n1.5 tap btnSetting\n2.5 tap btnRenderScale\n3.0 tap btnRenderScale\n"
                             "3.5 report " << report.string() << "\n4.0 quit\n";
    auto r = test::runProcess({test::gunroadBinary(), "--headless", "--skip-intro", "--data-dir", data.string(), "--script", script.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(report);
    const nlohmann::json j = nlohmann::json::parse(in);
    EXPECT_EQ(j["settings"]["render.scale"]["value"], "0.75") << "auto, then 100 %, then 75 %";
    EXPECT_EQ(j["render"]["scaleSetting"], "0.75");
    EXPECT_FLOAT_EQ(j["render"]["scale"].get<float>(), 0.75f) << "applied at once";

    // The next start reads it back; --render-scale sets another for its run only.
    std::ofstream(script) << "0.5 report " << report.string() << "\n0.6 quit\n";
    r = test::runProcess({test::gunroadBinary(), "--headless", "--skip-intro", "--data-dir", data.string(), "--script", script.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(report))["render"]["scaleSetting"], "0.75");
    r = test::runProcess({test::gunroadBinary(), "--headless", "--skip-intro", "--render-scale", "0.5", "--data-dir", data.string(),
                          "--script", script.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json k = nlohmann::json::parse(std::ifstream(report));
    EXPECT_EQ(k["render"]["scaleSetting"], "0.5");
    EXPECT_EQ(k["settings"]["render.scale"]["value"], "0.75") << "the stored choice is the player's";
}
